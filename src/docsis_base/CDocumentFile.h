// CDocumentFile.h - the text configuration file: header lines, an empty line, the document's option lines.
#pragma once

#include "standard/CStringMap.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tav {

class COption;

/// A document is saved as text that a person can read and edit: "key = value" header lines (at least
/// "spec_name" and "generator"), the first line that is empty after trimming blanks, and the body, one
/// line per top-level option. The file's layout lives here, apart from any window, so that the road
/// from a document file to a boot file can be driven and tested alone.
class CDocumentFile {
public:
    /// The header keys of the document's profile and its generator.
    static constexpr const char* kSpecKey = "spec_name";
    static constexpr const char* kGeneratorKey = "generator";

    /// Splits the content of a file into header and body. Line ends are LF or CR LF; a content that ends
    /// with a line end has one more, empty, line, so that header lines and a final line end make a header
    /// and an empty body. Without an empty line there is no header at all. A UTF-8 byte-order mark at
    /// the start is skipped.
    static CDocumentFile parse(const std::string& content);

    /// The file's content for the header and the document's root: the header, an empty line, the option
    /// lines and a line end.
    static std::string text(const CStringMap& header, const COption* root);

    /// True when the header names the spec and the generator: the content is a document, not a boot
    /// file or anything else.
    bool isDocument() const { return m_header.exists(kSpecKey) && m_header.exists(kGeneratorKey); }

    const CStringMap& header() const { return m_header; }
    /// The option lines, each with its line end.
    const std::string& body() const { return m_body; }
    /// The line of the file that is the body's first (from 1), so that a failure names the file's line.
    uint32_t firstBodyLine() const { return m_firstBodyLine; }

    /// Reads the body into the document's root, a store of options. Every line is read; the lines that
    /// cannot be read are left out and then listed by one failure, each by its line of the file, its
    /// option and the reason (COptionStore::readDocument), while the options of the other lines stay.
    /// `unread`, when given, receives the number of lines left out.
    void readBody(COption& root, size_t* unread = nullptr) const;

private:
    CStringMap m_header;
    std::string m_body;
    uint32_t m_firstBodyLine = 0;
};

} // namespace tav
