// CDocumentFile.cpp - the text configuration file: header lines, an empty line, the document's option lines.
#include "docsis_base/CDocumentFile.h"

#include "dhcp_base/COption.h"
#include "dhcp_base/COptionStore.h"
#include "standard/CMessage.h"
#include "standard/CThrowSite.h"

#include <vector>

namespace tav {

namespace {

/// The lines of the content, without their line ends; the piece after a final line end is the last.
std::vector<std::string> lines(const std::string& content) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t end = content.find('\n', start);
        std::string line = content.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out.push_back(std::move(line));
        if (end == std::string::npos)
            return out;
        start = end + 1;
    }
}

const std::string kByteOrderMark = "\xEF\xBB\xBF";

/// Blanks, not tabs, are trimmed when the header's end is looked for.
bool isBlank(const std::string& line) {
    return line.find_first_not_of(' ') == std::string::npos;
}

} // namespace

CDocumentFile CDocumentFile::parse(const std::string& text) {
    // An editor may start a UTF-8 file with a byte-order mark; it is no part of the first header key.
    const std::string content =
        text.rfind(kByteOrderMark, 0) == 0 ? text.substr(kByteOrderMark.size()) : text;
    CDocumentFile file;
    const std::vector<std::string> all = lines(content);
    size_t headerEnd = 0;
    while (headerEnd < all.size() && !isBlank(all[headerEnd]))
        ++headerEnd;
    if (headerEnd == all.size())
        return file;
    std::string headerText;
    for (size_t i = 0; i < headerEnd; ++i)
        headerText += all[i] + "\n";
    file.m_header.parse(headerText);
    // The last piece after a final line end is no line of the body.
    const size_t bodyEnd = !content.empty() && content.back() == '\n' ? all.size() - 1 : all.size();
    for (size_t i = headerEnd + 1; i < bodyEnd; ++i)
        file.m_body += all[i] + "\n";
    file.m_firstBodyLine = static_cast<uint32_t>(headerEnd + 2);
    return file;
}

std::string CDocumentFile::text(const CStringMap& header, const COption* root) {
    return header.string() + "\n" + (root != nullptr ? root->string() : std::string()) + "\n";
}

void CDocumentFile::readBody(COption& root, size_t* unread) const {
    auto* store = dynamic_cast<COptionStore*>(&root);
    if (store == nullptr)
        raise(TAV_STATIC_SITE("CDocumentFile::readBody"), CMessage("Cannot read the document's options."),
              CMessage("The document's root is no option store."));
    store->readDocument(m_body, m_firstBodyLine, unread);
}

} // namespace tav
