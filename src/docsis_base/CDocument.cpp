// CDocument.cpp - the open document below the window: header, profile, root option, where it came from,
// and the commands that read, write and edit it.
#include "docsis_base/CDocument.h"

#include "dhcp_base/COption.h"
#include "dhcp_base/COptionFactory.h"
#include "dhcp_base/COptionInputContext.h"
#include "dhcp_base/COptionLookup.h"
#include "dhcp_base/COptionType.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CDocsisMediator.h"
#include "docsis_base/CDocumentFile.h"
#include "standard/CException.h"
#include "standard/CMessage.h"
#include "standard/CThrowSite.h"

#include <algorithm>
#include <utility>

namespace tav {

namespace {

using Options = std::vector<CGeneralPtr<COption>>;

bool holdsOthers(const COption& option) {
    return option.definition().type().isContainer();
}

/// The place of the very instance among the options (others may share its tag path); their count when
/// it is not there.
size_t instanceIndex(const Options& options, const COption* option) {
    const auto found = std::find_if(options.begin(), options.end(),
                                    [option](const CGeneralPtr<COption>& c) { return c.get() == option; });
    return static_cast<size_t>(found - options.begin());
}

bool holds(const COption& container, const COption* option) {
    for (const CGeneralPtr<COption>& child : container.storage<Options>())
        if (child.get() == option || (holdsOthers(*child.get()) && holds(*child.get(), option)))
            return true;
    return false;
}

} // namespace

CDocsisContext* CDocument::profileOf(const std::string& name) const {
    const auto found = m_profiles.find(name);
    return found != m_profiles.end() ? found->second : nullptr;
}

CDocsisContext& CDocument::_profile(const char* site) const {
    CDocsisContext* context = profile();
    if (context == nullptr)
        raise(TAV_SITE(site), CMessage("Unknown protocol standard '%1'.") << specName(),
              CMessage("No profile of that name is loaded."));
    return *context;
}

CDocumentRules CDocument::rules() const {
    CDocsisContext* context = profile();
    if (context == nullptr || !isOpen())
        raise(TAV_SITE("CDocument::rules"), CMessage("Cannot apply the document's rules."),
              CMessage("No document is open."));
    return CDocumentRules(*context->docsisMediator()->optionLookup().get(), m_root.get());
}

// ---- Reading and writing ----

CGeneralPtr<COption> CDocument::_newRoot(const std::string& specName) const {
    CDocsisContext* context = profileOf(specName);
    if (context == nullptr)
        raise(TAV_SITE("CDocument::create"), CMessage("Unknown protocol standard '%1'.") << specName,
              CMessage("No profile of that name is loaded."));
    return context->docsisMediator()->optionFactory()->createStore(kStoreName, kStorePrefix);
}

void CDocument::_replace(const std::string& specName, CGeneralPtr<COption> root) {
    // A document made here names its profile and generator; the header keeps what else it holds, as a
    // new document of the window always did.
    m_header[CDocumentFile::kSpecKey] = specName;
    m_header[CDocumentFile::kGeneratorKey] = profileOf(specName)->specGenerator();
    m_root = std::move(root);
    // What was cut from the document before has nowhere to go back to.
    m_cut = Cut{};
    m_fileName.clear();
    m_origin.clear();
    m_unreadLines = 0;
}

void CDocument::create(const std::string& specName) {
    _replace(specName, _newRoot(specName));
}

CDocument::Opened CDocument::open(const std::string& content, const std::string& fileName) {
    const CDocumentFile file = CDocumentFile::parse(content);
    Opened opened;
    if (!file.isDocument()) {
        opened.kind = Opened::Kind::NotADocument;
        return opened;
    }
    opened.spec = file.header().get(CDocumentFile::kSpecKey);
    if (profileOf(opened.spec) == nullptr) {
        opened.kind = Opened::Kind::UnknownSpec;
        return opened;
    }
    CGeneralPtr<COption> root = _newRoot(opened.spec);
    _replace(opened.spec, root);
    // The file's header stands as it was written, its generator line included.
    m_header = file.header();
    try {
        file.readBody(*m_root.get(), &opened.unread);
    } catch (CException& e) {
        opened.failure = e.text();
    }
    // A document read only in part must not be saved over the file it came from.
    if (opened.failure.empty())
        m_fileName = fileName;
    else
        m_origin = fileName;
    m_unreadLines = opened.unread;
    return opened;
}

std::string CDocument::text() const {
    return CDocumentFile::text(m_header, m_root.get());
}

CFileReplacer::Result CDocument::save(const std::string& fileName) const {
    const std::string content = text();
    return CFileReplacer::write(fileName, content.data(), content.size());
}

void CDocument::markWhole() {
    m_origin.clear();
    m_unreadLines = 0;
}

CBootfileImpl::ImportReport CDocument::importBootfile(const std::string& specName, const uint8_t* bytes,
                                                      uint32_t length, const std::string& origin) {
    CGeneralPtr<COption> root = _newRoot(specName);
    // What the definitions cannot hold exactly is kept as bytes and noted; a failure that ends the
    // reading early keeps what came before it. The framing and integrity checks are the generator's;
    // generating again makes them afresh.
    CBootfileImpl::ImportReport report =
        CBootfileImpl(profileOf(specName)).importBootfile(root, bytes, length);
    _replace(specName, std::move(root));
    m_origin = origin;
    return report;
}

std::vector<CGeneralPtr<COptionAttributes>> CDocument::missing() const {
    if (!isOpen() || profile() == nullptr)
        return {};
    return rules().missing();
}

CDocument::Generated CDocument::generate(const std::string& fileName, const CHexStore& key) const {
    CBootfileImpl writer(&_profile("CDocument::generate"));
    writer.generateBootfile(m_root, fileName, key);
    // An option without a value writes no bytes: the file lacks it although the document shows it.
    return Generated{writer.leftOut(), rules().silent()};
}

// ---- Editing ----

CGeneralPtr<COption> CDocument::createOption(const COption* container, uint32_t tag,
                                             const std::string& text) const {
    CDocsisContext* context = profile();
    if (context == nullptr)
        raise(TAV_SITE("CDocument::createOption"), CMessage("Cannot create option %1.") << tag,
              CMessage("No spec is loaded for the document."));
    // Top-level options have no parent option; the store only holds them.
    COption* parent = _isRoot(container) ? nullptr : const_cast<COption*>(container);
    // A child is defined under the vendor its container's identifier names, as the decoder reads it.
    const CVendorID vendor = parent != nullptr ? rules().vendorOf(parent, tag) : CVendorID(0);
    CGeneralPtr<COption> option =
        context->docsisMediator()->optionFactory()->create(tag, vendor, parent, true);
    // A container's children in the text are read under the vendor in force where it goes, as Open reads
    // them inside the whole vendor container.
    COptionInputContext input(nullptr, option.get());
    input.vendorStack().back() = vendor;
    option->string(text, &input);
    return option;
}

void CDocument::_add(const CGeneralPtr<COption>& container, const CGeneralPtr<COption>& option, bool expand,
                     Change& change) const {
    // A vendor identifier goes first, and its siblings follow the vendor it names.
    const size_t index = rules().add(container.get(), option);
    change.events.push_back({Change::Event::Kind::Added, container.get(), option, index, expand, {}});
    change.modified = true;
}

void CDocument::_followVendor(COption* container, Change& change) const {
    if (_isRoot(container))
        return;
    CDocumentRules::VendorChange moved = rules().followVendor(container);
    if (moved.kept.empty() && moved.read.empty())
        return;
    change.events.push_back({Change::Event::Kind::Followed, container, {}, 0, false, std::move(moved)});
}

CDocument::Change CDocument::insert(const CGeneralPtr<COption>& container,
                                    const COptionAttributes& definition, const std::string& text) {
    CGeneralPtr<COption> option = createOption(container.get(), definition.tag(), text);
    Change change;
    _add(container, option, true, change);
    try {
        _followVendor(container.get(), change);
    } catch (CException& e) {
        change.failure = e.text();
        return change;
    }
    change.selected = option;
    change.selectedIn = container.get();
    return change;
}

CDocument::Change CDocument::remove(const CGeneralPtr<COption>& container, const COption* option) {
    Change change;
    if (!container.isValid() || option == nullptr)
        return change;
    // The very instance goes: options that share its tag path are other instances and stay.
    auto& children = container->storage<Options>();
    if (const size_t at = instanceIndex(children, option); at < children.size()) {
        change.events.push_back({Change::Event::Kind::Removed, container.get(), children[at], at, false, {}});
        children.erase(children.begin() + static_cast<std::ptrdiff_t>(at));
    }
    change.modified = true;
    // Without its vendor identifier a container's children fall under the vendor outside it.
    try {
        _followVendor(container.get(), change);
    } catch (CException& e) {
        change.failure = e.text();
    }
    return change;
}

namespace {

/// Gives the option the values of the text, or throws and leaves it as it was.
void assign(const CGeneralPtr<COption>& option, const std::string& text) {
    // The text is read into a copy first, so that a rejected text leaves the option as it was.
    CGeneralPtr<COption> fresh = option->clone(option->context(), option->parent());
    fresh->clear();
    fresh->string(text);
    CGeneralPtr<COption> old = option->clone(option->context(), option->parent());
    option->clear();
    try {
        option->string(text);
    } catch (CException&) {
        option->clear();
        option->assignValues(*old.get());
        throw;
    }
}

} // namespace

CDocument::Change CDocument::setValue(COption* container, const CGeneralPtr<COption>& option,
                                      const std::string& text) {
    const std::string before = option->string();
    assign(option, text);
    Change change;
    if (option->string() == before)
        return change;
    // A changed vendor identifier may leave its siblings without a definition; when they cannot be kept
    // as bytes, the value goes back to what it was.
    try {
        _followVendor(container, change);
    } catch (CException&) {
        assign(option, before);
        throw;
    }
    change.modified = true;
    return change;
}

size_t CDocument::optionsInside(const COption& container) {
    size_t count = 0;
    for (const CGeneralPtr<COption>& child : container.storage<Options>()) {
        ++count;
        if (holdsOthers(*child.get()))
            count += optionsInside(*child.get());
    }
    return count;
}

// ---- The clipboard ----

std::string CDocument::clipboardText(const COption& option) {
    const std::string value = holdsOthers(option) || option.size() > 0 ? option.string() : std::string();
    return COption::tagPath(&option).string() + "\n" + option.attributes().name() + "\n" + value;
}

std::optional<CDocument::Pasted> CDocument::readClipboard(const std::string& text) {
    // Without a declaration there is no line end in it, and so nothing to paste.
    const size_t pathEnd = text.find('\n');
    const size_t nameEnd = pathEnd == std::string::npos ? pathEnd : text.find('\n', pathEnd + 1);
    if (nameEnd == std::string::npos)
        return std::nullopt;
    try {
        Pasted pasted{CTagPath(text.substr(0, pathEnd)), text.substr(pathEnd + 1, nameEnd - pathEnd - 1),
                      text.substr(nameEnd + 1)};
        if (pasted.path.size() == 0)
            return std::nullopt;
        return pasted;
    } catch (CException&) {
        // Data of another program under this type, with no tag path in front: nothing to paste.
        return std::nullopt;
    }
}

bool CDocument::mayHold(const COption* container, const Pasted& pasted) const {
    if (container == nullptr || !isOpen() || (!_isRoot(container) && !holdsOthers(*container)))
        return false;
    try {
        return rules().mayPaste(container, pasted.path, pasted.name);
    } catch (CException&) {
        return false;
    }
}

CGeneralPtr<COption> CDocument::pasteTarget(const CGeneralPtr<COption>& selected,
                                            const CGeneralPtr<COption>& selectedContainer,
                                            const Pasted& pasted) const {
    if (mayHold(selected.get(), pasted))
        return selected;
    if (!_isRoot(selected.get()) && mayHold(selectedContainer.get(), pasted))
        return selectedContainer;
    return CGeneralPtr<COption>();
}

CDocument::Change CDocument::cut(const CGeneralPtr<COption>& container, const CGeneralPtr<COption>& option) {
    // Remembered until its Paste is done: a Paste that cannot be done puts it back.
    m_cut = Cut{option, container, instanceIndex(container->storage<Options>(), option.get()),
                clipboardText(*option.get())};
    return remove(container, option.get());
}

bool CDocument::_holds(const COption* option) const {
    return isOpen() && (option == m_root.get() || holds(*m_root.get(), option));
}

void CDocument::_undoCut(Change& change) {
    const Cut cut = std::exchange(m_cut, Cut{});
    if (!cut.option.isValid() || !_holds(cut.container.get()))
        return;
    auto& children = cut.container->storage<Options>();
    const size_t at = std::min(cut.index, children.size());
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(at), cut.option);
    change.events.push_back({Change::Event::Kind::Added, cut.container.get(), cut.option, at, false, {}});
    change.modified = true;
    _followVendor(cut.container.get(), change);
    change.selected = cut.option;
    change.selectedIn = cut.container.get();
}

CDocument::Change CDocument::paste(const CGeneralPtr<COption>& container, const std::string& clipboard) {
    Change change;
    const std::optional<Pasted> pasted = readClipboard(clipboard);
    if (!pasted || !container.isValid())
        return change;
    const bool ofCut = m_cut.option.isValid() && m_cut.text == clipboard;
    try {
        const uint32_t tag = pasted->path.back();
        CGeneralPtr<COption> option;
        if (rules().childDefinition(container.get(), tag).isValid()) {
            option = createOption(container.get(), tag, pasted->text);
        } else {
            // An option no definition covers comes back as the bytes it was.
            COption* owner = _isRoot(container.get()) ? nullptr : container.get();
            const CVendorID vendor = owner != nullptr ? rules().vendorOf(owner, tag) : CVendorID(0);
            option = profile()->docsisMediator()->optionFactory()->createRaw(tag, vendor, owner);
            option->string(pasted->text);
        }
        _add(container, option, !_isRoot(container.get()), change);
        _followVendor(container.get(), change);
        change.selected = option;
        change.selectedIn = container.get();
    } catch (CException& e) {
        // Nothing is lost: the option cut for this Paste goes back where it was.
        if (ofCut)
            _undoCut(change);
        if (change.events.empty())
            throw;
        change.failure = e.text();
        return change;
    }
    if (ofCut)
        m_cut = Cut{};
    return change;
}

} // namespace tav
