// CDocument.cpp - the open document below the window: header, profile, root option, where it came from,
// and the commands that read, write and edit it.
#include "docsis_base/CDocument.h"

#include "dhcp_base/COption.h"
#include "dhcp_base/COptionFactory.h"
#include "dhcp_base/COptionInputContext.h"
#include "dhcp_base/COptionLookup.h"
#include "dhcp_base/COptionStore.h"
#include "dhcp_base/COptionType.h"
#include "dhcp_base/CTypedTextRefusal.h"
#include "dhcp_base/CVendorFollow.h"
#include "dhcp_base/CVendorIDResolver.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CDocsisMediator.h"
#include "docsis_base/CDocumentFile.h"
#include "docsis_base/CSavedChildren.h"
#include "standard/CException.h"
#include "standard/CFileReplacer.h"
#include "standard/CMessage.h"
#include "standard/CThrowSite.h"
#include "standard/tav_text.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

namespace tav {

namespace {

using Options = std::vector<CGeneralPtr<COption>>;
using Rules = CDocumentRules;

/// The place of the very instance among the options (others may share its tag path); their count when
/// it is not there.
size_t instanceIndex(const Options& options, const COption* option) {
    const auto found = std::find_if(options.begin(), options.end(),
                                    [option](const CGeneralPtr<COption>& c) { return c.get() == option; });
    return static_cast<size_t>(found - options.begin());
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
    m_remembered.clear();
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

size_t CDocument::save(const std::string& fileName) const {
    const std::string content = text();
    const CFileReplacer::Result saved = CFileReplacer::write(fileName, content.data(), content.size());
    CFileReplacer::raiseFailure(fileName, saved);
    return saved.size;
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

std::vector<CReadOtherwiseCheck::ReadOtherwise> CDocument::readOtherwise() const {
    return CReadOtherwiseCheck(_profile("CDocument::readOtherwise")).readOtherwise(m_root);
}

// ---- Editing ----

COption* CDocument::_owner(const COption* container) const {
    return const_cast<COption*>(_isRoot(container) ? m_root.get() : container);
}

CGeneralPtr<COptionAttributes> CDocument::_definition(const COption* container, uint32_t tag) const {
    CGeneralPtr<COptionAttributes> definition = rules().childDefinition(container, tag);
    if (!definition.isValid())
        raise(TAV_SITE("CDocument::_createOption"), CMessage("Cannot create option %1.") << tag,
              CMessage("No option of that tag is defined there."));
    return definition;
}

CGeneralPtr<COption> CDocument::_createOption(const COption* container, uint32_t tag, const std::string& text,
                                              const COption* inPlaceOf) const {
    CDocsisContext* context = profile();
    if (context == nullptr)
        raise(TAV_SITE("CDocument::_createOption"), CMessage("Cannot create option %1.") << tag,
              CMessage("No spec is loaded for the document."));
    // Top-level options have no parent option; the store only holds them.
    COption* parent = _isRoot(container) ? nullptr : const_cast<COption*>(container);
    // A child is defined under the vendor its container's identifier names, as the decoder reads it.
    const CVendorID vendor = parent != nullptr ? rules().vendorOf(parent, tag) : CVendorID(0);
    // A text in square brackets is an expression, as Open reads it; the fields of a fixed-offset
    // container take their own kind whatever the text.
    int32_t type = _definition(container, tag)->type().type();
    if (is_bracketed(text) &&
        (parent == nullptr || parent->definition().type().type() != OPTION_FIXED_OFFSET))
        type = OPTION_EXPRESSION;
    CGeneralPtr<COption> option =
        context->docsisMediator()->optionFactory()->create(tag, vendor, type, parent);
    // A container's children in the text are read under the vendor in force where it goes, as Open reads
    // them inside the whole vendor container: what names their vendor counts where it stands before the
    // place the option takes.
    COptionInputContext input(nullptr, m_root.get());
    input.setInPlaceOf(inPlaceOf);
    input.vendorStack().back() = vendor;
    option->string(text, &input);
    return option;
}

CGeneralPtr<COption> CDocument::_typed(const COption* container, const TypedFor& typed,
                                       const std::string& text) const {
    return CTypedTextRefusal::ofText(typed.name, typed.path, [&] {
        // The text is read as Open reads a value: without a line end and the blanks around it.
        const std::string value = trim_line_value(text);
        const CDocumentRules rules = this->rules();
        const CGeneralPtr<COption> option = _made(container, typed, value, rules);
        rules.checkMade(container, *option.get());
        return option;
    });
}

CGeneralPtr<COption> CDocument::_made(const COption* container, const TypedFor& typed,
                                      const std::string& value, const CDocumentRules& rules) const {
    if (typed.raw) {
        // Raw bytes are the bytes they were, whatever their tag means there: the user's, made under the
        // vendor in force where they go, as Open makes them of their text.
        COption* owner = _isRoot(container) ? nullptr : const_cast<COption*>(container);
        const CVendorID vendor = owner != nullptr ? rules.vendorOf(owner, typed.tag) : CVendorID(0);
        CGeneralPtr<COption> option =
            profile()->docsisMediator()->optionFactory()->createRaw(typed.tag, vendor, owner);
        // Bytes typed over keep the length field their header was read with.
        if (typed.like != nullptr)
            option.get()->attributes().setLengthWidth(typed.like->definition().lengthWidth());
        option->string(value);
        return option;
    }
    const CGeneralPtr<COptionAttributes> definition = _definition(container, typed.tag);
    if (!rules.lookup().isVendorIdentifier(definition->tagPath())) {
        CDocumentRules::checkText(*definition.get(), value);
        return _createOption(container, typed.tag, value, typed.inPlaceOf);
    }
    // A vendor identifier is one value before it is of any length, as Open refuses a list there first:
    // what was made is asked that before the text is measured, and checkMade() then asks the rest. A text
    // that makes nothing is refused in the words every text of its definition is.
    CGeneralPtr<COption> option;
    try {
        option = _createOption(container, typed.tag, value, typed.inPlaceOf);
    } catch (CException&) {
        CDocumentRules::checkText(*definition.get(), value);
        throw;
    }
    CVendorIDResolver::checkIdentifier(*option.get());
    CDocumentRules::checkText(*definition.get(), value);
    return option;
}

CGeneralPtr<COption> CDocument::typedOption(const COption* container, const COptionAttributes& definition,
                                            const std::string& text) const {
    return _typed(container, {definition.tag(), definition.name(), definition.tagPath()}, text);
}

CGeneralPtr<COption> CDocument::typedOption(const COption* container, const COption& option,
                                            const std::string& text) const {
    const CGeneralPtr<COptionAttributes> definition = definitionOf(container, option);
    const bool raw = option.isRaw();
    return _typed(
        container,
        {option.tag(), definition->name(), definition->tagPath(), raw, raw ? &option : nullptr, &option},
        text);
}

CGeneralPtr<COption> CDocument::_createPasted(const COption* container, const Pasted& pasted) const {
    // Where it goes is no matter of its text: a refusal of the place is said whole.
    CTypedTextRefusal::saidWhole([&] { rules().checkPaste(container, pasted.path, pasted.name); });
    // The clipboard may hold what another program made of it: its value is read as Open reads one, and a
    // value its definition does not take is refused as the value editor refuses it.
    return _typed(
        container,
        {pasted.path.back(), pasted.name, pasted.path, CDocumentRules::isRawPaste(pasted.path, pasted.name)},
        pasted.text);
}

CGeneralPtr<COptionAttributes> CDocument::definitionOf(const COption* container,
                                                       const COption& option) const {
    if (!option.isRaw()) {
        const CGeneralPtr<COptionAttributes> definition = rules().childDefinition(container, option.tag());
        if (definition.isValid())
            return definition;
    }
    return CGeneralPtr<COptionAttributes>(new COptionAttributes(option.definition()));
}

void CDocument::_add(const CDocumentRules& rules, const CGeneralPtr<COption>& container,
                     const CGeneralPtr<COption>& option, bool expand, Change& change) {
    // A vendor identifier goes first, and its siblings follow the vendor it names.
    const size_t index = rules.add(container.get(), option);
    change.events.push_back({Change::Event::Kind::Added, container.get(), option, index, expand, {}});
    change.modified = true;
}

void CDocument::_followVendor(COption* container, Change& change) {
    if (_isRoot(container))
        return;
    CVendorFollow::VendorChange moved;
    try {
        const CDocumentRules rules = this->rules();
        moved = CVendorFollow(rules, &m_remembered).follow(container);
    } catch (CException& e) {
        raise(TAV_SITE("CDocument::edit"),
              CMessage("The sub-options of %1 cannot follow the vendor now in force.")
                  << container->definition().name(),
              CMessage("%1") << e.text());
    }
    if (moved.kept.empty() && moved.read.empty())
        return;
    change.events.push_back({Change::Event::Kind::Followed, container, {}, 0, false, std::move(moved)});
}

const COption* CDocument::_topLevel(const COption* container, const COption* option) const {
    if (_isRoot(container))
        return option;
    const Options& lines = m_root->storage<Options>();
    const COption* top = container;
    while (top->parent() != nullptr)
        top = top->parent();
    if (instanceIndex(lines, top) < lines.size())
        return top;
    // A topencoded container is no parent of its children: the line is the one that holds it.
    for (const CGeneralPtr<COption>& line : lines)
        if (Rules::isOrHolds(*line.get(), container))
            return line.get();
    return nullptr;
}

const COption* CDocument::_outer(const COption* option) const {
    if (option->parent() != nullptr)
        return option->parent();
    const Options& lines = m_root->storage<Options>();
    return instanceIndex(lines, option) < lines.size() ? m_root.get() : nullptr;
}

namespace {

/// Refuses the Cut of the option, saying why.
[[noreturn]] void refuseCut(const COption& option, const CMessage& why) {
    raise(TAV_STATIC_SITE("CDocument::cut"),
          CMessage("Cannot cut %1 (%2).") << option.definition().name() << COption::tagPath(&option).string(),
          why);
}

[[noreturn]] void refuseReopen(const std::string& name, const CMessage& reason) {
    raise(TAV_STATIC_SITE("CDocument::edit"),
          CMessage("After the edit, %1 would not open again as written.") << name, reason);
}

/// Throws, naming the option, when the text that stands for it in the document would not read back as
/// the same text: Open reads the document line by line, so a line end inside a value would cut it.
template <typename Read> void readsBack(const std::string& name, const std::string& text, Read read) {
    if (text.find('\n') != std::string::npos)
        refuseReopen(name, CMessage("A line end inside a value would end its line."));
    std::string again;
    try {
        again = read(text);
    } catch (CException& e) {
        refuseReopen(name, CMessage("%1") << e.text());
    }
    if (again != text)
        refuseReopen(name, CMessage("Opened again, it would read '%1'.") << again);
}

} // namespace

bool CDocument::_readsApart(const COption* container) const {
    return !_isRoot(container) && container->definition().type().type() == OPTION_SUBENCODED &&
           _outer(container) != nullptr;
}

void CDocument::_checkOpensAgain(const COption* container, const COption* option) const {
    // What the edit made is read back where it stands, as Open reads it there: its own line at the top
    // level; inside a container, the container's text of the option and the siblings that name the vendor
    // it is read under, read as the container's value in its place. What a deletion left is read so
    // without an option: the siblings that name the vendor are all that can read otherwise. What the vendor
    // follow step made of the other children is read from their bytes as an import reads them.
    if (!_readsApart(container)) {
        _checkLineOpensAgain(container, option);
        return;
    }
    const COption* outer = _outer(container);
    const COptionAttributes& kind = container->definition();
    CGeneralPtr<COption> made = profile()->docsisMediator()->optionFactory()->create(
        kind.tag(), kind.vendorId(), kind.type().type(), container->parent());
    Options& held = made->storage<Options>();
    // The vendor identifiers among the siblings, the container's own and those of another sub-option
    // beside them, in their order: the option is read under what they name before it.
    const COptionLookup& lookup = rules().lookup();
    CTagPath path = COption::tagPath(container);
    path.push_back(0);
    for (const CGeneralPtr<COption>& child : container->storage<Options>()) {
        path.back() = child.get()->tag();
        if (child.get() == option ||
            (lookup.mayBeVendorIdentifier(path.back()) && lookup.isVendorIdentifier(path)))
            held.push_back(child);
    }
    const std::string text = made->string();
    held.clear();
    readsBack(kind.name(), text, [this, outer, &kind, container](const std::string& value) {
        return _createOption(outer, kind.tag(), value, container)->string();
    });
}

void CDocument::_checkLineOpensAgain(const COption* container, const COption* option) const {
    const COption* top = _topLevel(container, option);
    auto* store = dynamic_cast<COptionStore*>(m_root.get());
    if (top == nullptr || store == nullptr)
        return;
    readsBack(top->definition().name(), store->line(*top), [store, top](const std::string& line) {
        const CGeneralPtr<COption> again = store->readLine(line, top);
        return again.isValid() ? store->line(*again.get()) : std::string();
    });
}

void CDocument::_forget(const COption& option) {
    if (m_remembered.empty())
        return;
    std::vector<const COption*> raws;
    CVendorFollow::rawInside(option, raws);
    for (const COption* raw : raws)
        m_remembered.erase(raw);
}

CDocument::Reach CDocument::_reach(const CDocumentRules& rules, const COption* container,
                                   const COption& edited, const COption* fresh) const {
    return CVendorFollow(rules, nullptr).reach(container, edited, fresh);
}

template <typename Edit> CDocument::Change CDocument::_whole(COption* container, Reach reach, Edit edit) {
    // An edit changes the container's list; where the vendor in force changes, every list below it may
    // change too. Nothing else is kept: an edit costs what it touches.
    CSavedChildren before;
    COption* owner = _owner(container);
    if (reach == Reach::Document)
        before.take(m_root.get(), true);
    else
        before.take(owner, reach == Reach::Container && !_isRoot(container));
    Change change;
    try {
        change = edit();
    } catch (...) {
        before.restore();
        throw;
    }
    // The raw options that left the document take their memories with them; those the follow step made
    // bring theirs.
    for (const Change::Event& event : change.events) {
        if (event.kind == Change::Event::Kind::Removed) {
            _forget(*event.option.get());
            continue;
        }
        if (event.kind != Change::Event::Kind::Followed)
            continue;
        for (const COption* raw : event.vendor.forget)
            m_remembered.erase(raw);
        m_remembered.reserve(m_remembered.size() + event.vendor.remember.size());
        for (const CVendorFollow::Memory& memory : event.vendor.remember)
            m_remembered[memory.raw.get()] = memory;
    }
    return change;
}

CDocument::Change CDocument::_put(const CDocumentRules& rules, const CGeneralPtr<COption>& container,
                                  const CGeneralPtr<COption>& option, bool expand) {
    const Reach reach = _reach(rules, container.get(), *option.get());
    return _whole(container.get(), reach, [&] {
        Change change;
        _add(rules, container, option, expand, change);
        _afterEdit(container.get(), option.get(), reach, change);
        change.selected = option;
        change.selectedIn = container.get();
        return change;
    });
}

CDocument::Change CDocument::insert(const CGeneralPtr<COption>& container,
                                    const COptionAttributes& definition, const std::string& text) {
    if (!container.isValid())
        return Change();
    return CTypedTextRefusal::ofText(definition.name(), definition.tagPath(), [&] {
        const CDocumentRules rules = this->rules();
        rules.checkAdd(container.get(), definition);
        CGeneralPtr<COption> option = typedOption(container.get(), definition, text);
        return _put(rules, container, option, true);
    });
}

void CDocument::_afterEdit(COption* container, const COption* made, Reach reach, Change& change) {
    // What a deletion left is read back before the siblings follow the vendor: where it would not open
    // again as written, that is the reason to give, not the vendor it leaves in force.
    const bool apart = _readsApart(container);
    if (made == nullptr && reach != Reach::None && apart)
        _checkOpensAgain(container, nullptr);
    // A vendor identifier that changed, went or came moves its siblings to the vendor now in force. What
    // that step makes is made from the bytes the file holds, as an import makes it, or is what the user
    // typed under that vendor before: both are read back here with what the user typed now.
    if (reach != Reach::None)
        _followVendor(container, change);
    if (made != nullptr || !apart || reach != Reach::None)
        _checkOpensAgain(container, made);
    if (reach != Reach::Document)
        return;
    // An identifier that names the vendor of containers elsewhere moves every one of them that a reader
    // reads after it, and each of their lines must open again as it now stands.
    for (COption* other : CVendorFollow(rules(), nullptr).namedFromOutside())
        _followVendor(other, change);
    for (const CGeneralPtr<COption>& line : m_root->storage<Options>())
        _checkLineOpensAgain(m_root.get(), line.get());
}

CDocument::Change CDocument::remove(const CGeneralPtr<COption>& container, const COption* option) {
    return _remove(container, option, [](const Change&) {});
}

template <typename Check>
CDocument::Change CDocument::_remove(const CGeneralPtr<COption>& container, const COption* option,
                                     Check check) {
    if (!container.isValid() || option == nullptr)
        return Change();
    // The very instance goes: options that share its tag path are other instances and stay.
    Options& children = container->storage<Options>();
    const size_t at = instanceIndex(children, option);
    if (at == children.size())
        return Change();
    const CGeneralPtr<COption> taken = children[at];
    // Without its vendor identifier a container's children fall under the vendor outside it.
    const Reach reach = _reach(rules(), container.get(), *option);
    return _whole(container.get(), reach, [&] {
        Change change;
        change.events.push_back({Change::Event::Kind::Removed, container.get(), taken, at, false, {}});
        children.erase(children.begin() + static_cast<std::ptrdiff_t>(at));
        change.modified = true;
        _afterEdit(container.get(), nullptr, reach, change);
        check(change);
        return change;
    });
}

CDocument::Change CDocument::setValue(COption* container, const CGeneralPtr<COption>& edited,
                                      const std::string& text) {
    // The caller's pointer may be the very one the edit replaces in the container: it works on its own.
    const CGeneralPtr<COption> option = edited;
    const CGeneralPtr<COptionAttributes> definition = definitionOf(container, *option.get());
    return CTypedTextRefusal::ofText(definition->name(), definition->tagPath(),
                                     [&] { return _setValue(container, option, text); });
}

CDocument::Change CDocument::_setValue(COption* container, const CGeneralPtr<COption>& option,
                                       const std::string& text) {
    Options& children = _owner(container)->storage<Options>();
    const size_t at = instanceIndex(children, option.get());
    if (at == children.size())
        raise(TAV_SITE("CDocument::setValue"),
              CMessage("Cannot set the value of %1.") << std::as_const(*option.get()).definition().name(),
              CMessage("The option is not in the container."));
    // The text is read as Open reads it where the option stands: by the definition of its tag (an
    // expression in square brackets), or as bytes for an option no definition covers.
    const CDocumentRules rules = this->rules();
    const bool raw = option.get()->isRaw();
    CGeneralPtr<COption> fresh = typedOption(container, *option.get(), text);
    const COption& freshKind = *fresh.get();
    const COption& oldKind = *option.get();
    const bool sameKind = typeid(freshKind) == typeid(oldKind);
    const bool holdsOthers = option.get()->holdsOthers();
    // A value that reads as it stands changes nothing, not even what its bytes were typed as. A container
    // typed whole holds what was typed, even where the text is the one it shows: the options inside it are
    // the ones typed, and the memories of raw options inside it go with the old ones.
    if (sameKind && !holdsOthers && fresh->string() == option->string())
        return Change();
    // A value option of the same kind takes the values in place, so that whoever shows or remembers it
    // keeps it; any other is replaced at its place, and so are raw bytes made under another vendor than the
    // one in force there: bytes typed over are the user's, under that vendor.
    const bool inPlace = sameKind && !holdsOthers &&
                         (!raw || fresh->definition().vendorId() == option->definition().vendorId());
    const Reach reach = _reach(rules, container, *option.get(), fresh.get());
    CGeneralPtr<COption> before =
        inPlace ? option->clone(option->context(), option->parent()) : CGeneralPtr<COption>();
    try {
        Change change = _whole(container, reach, [&] {
            Change made;
            if (inPlace) {
                option->clear();
                option->assignValues(*fresh.get());
                made.events.push_back({Change::Event::Kind::Valued, container, option, at, false, {}});
            } else {
                _putInPlace(container, at, fresh, made);
            }
            made.modified = true;
            _afterEdit(container, inPlace ? option.get() : fresh.get(), reach, made);
            return made;
        });
        // Bytes typed over are what the user typed: the typed option they stood for is no longer theirs.
        if (raw)
            m_remembered.erase(option.get());
        return change;
    } catch (...) {
        if (inPlace) {
            option->clear();
            option->assignValues(*before.get());
        }
        throw;
    }
}

void CDocument::_putInPlace(COption* container, size_t at, const CGeneralPtr<COption>& fresh,
                            Change& change) {
    CGeneralPtr<COption>& slot = _owner(container)->storage<Options>()[at];
    change.events.push_back({Change::Event::Kind::Removed, container, slot, at, false, {}});
    change.events.push_back({Change::Event::Kind::Added, container, fresh, at, false, {}});
    slot = fresh;
    change.selected = fresh;
    change.selectedIn = container;
}

size_t CDocument::optionsInside(const COption& container) {
    size_t count = 0;
    for (const CGeneralPtr<COption>& child : container.storage<Options>()) {
        ++count;
        if (child.get()->holdsOthers())
            count += optionsInside(*child.get());
    }
    return count;
}

// ---- The clipboard ----

std::string CDocument::clipboardText(const COption& option) {
    const std::string value = option.holdsOthers() || option.size() > 0 ? option.string() : std::string();
    return COption::tagPath(&option).string() + "\n" + option.attributes().name() + "\n" + value;
}

std::optional<CDocument::Pasted> CDocument::readClipboard(const std::string& text) {
    // Without a declaration there is no line end in it, and so nothing to paste.
    const size_t pathEnd = text.find('\n');
    const size_t nameEnd = pathEnd == std::string::npos ? pathEnd : text.find('\n', pathEnd + 1);
    if (nameEnd == std::string::npos)
        return std::nullopt;
    // Its lines may end as another system ends them: a line's CR is no part of it, as Open reads one.
    const auto line = [&text](size_t from, size_t end) {
        return trim_line_value(text.substr(from, end - from));
    };
    try {
        Pasted pasted{CTagPath(line(0, pathEnd)), line(pathEnd + 1, nameEnd), text.substr(nameEnd + 1)};
        if (pasted.path.size() == 0)
            return std::nullopt;
        return pasted;
    } catch (CException&) {
        // Data of another program under this type, with no tag path in front: nothing to paste.
        return std::nullopt;
    }
}

bool CDocument::mayHold(const COption* container, const Pasted& pasted) const {
    if (container == nullptr || !isOpen() || (!_isRoot(container) && !container->holdsOthers()))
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
    if (!container.isValid() || !option.isValid())
        return Change();
    // The caller's pointers may be the very ones the Cut takes out of the container: it works on its own.
    const CGeneralPtr<COption> from = container;
    const CGeneralPtr<COption> taken = option;
    const std::string clipboard = clipboardText(*taken.get());
    // A Cut that moves options to another vendor is taken only where a Paste back gives the document back:
    // what the identifier named is read again when it comes back, and a Paste puts it where the rules put
    // it, an identifier first.
    const bool follows = _reach(rules(), from.get(), *taken.get()) != Reach::None;
    const Moved moved = follows ? _moved(from.get(), taken.get()) : Moved();
    return _remove(from, taken.get(), [&](const Change& change) {
        const CGeneralPtr<COption> back = _checkOptionComesBack(from.get(), *taken.get(), clipboard);
        if (follows)
            _checkDocumentComesBack(from, back, change, moved);
    });
}

CDocument::Moved CDocument::_moved(const COption* container, const COption* option) const {
    // The document is not touched: the move is made in a copy of it.
    std::vector<size_t> route;
    if (!_isRoot(container))
        CDocumentRules::routeTo(*m_root.get(), container, &route);
    const CGeneralPtr<COption> copy = m_root->clone(m_root->context(), nullptr);
    COption* owner = copy.get();
    for (const size_t at : route)
        owner = owner->storage<Options>()[at].get();
    Options& children = owner->storage<Options>();
    Moved moved;
    moved.from = instanceIndex(_owner(container)->storage<Options>(), option);
    const CGeneralPtr<COption> taken = children[moved.from];
    children.erase(children.begin() + static_cast<std::ptrdiff_t>(moved.from));
    moved.to = rules().goesAt(container, option->tag()) == 0 ? 0 : children.size();
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(moved.to), taken);
    moved.text = copy->string();
    moved.last = moved.to == children.size() - 1;
    return moved;
}

void CDocument::_checkDocumentComesBack(const CGeneralPtr<COption>& container,
                                        const CGeneralPtr<COption>& back, const Change& cut,
                                        const Moved& moved) {
    // The Paste is played on the document as the Cut left it, its memories included, and taken back.
    CSavedChildren now;
    now.take(m_root.get(), true);
    std::vector<const COption*> lent;
    for (const Change::Event& event : cut.events)
        for (const CVendorFollow::Memory& memory : event.vendor.remember)
            if (m_remembered.emplace(memory.raw.get(), memory).second)
                lent.push_back(memory.raw.get());
    const auto takeBack = [&] {
        now.restore();
        for (const COption* raw : lent)
            m_remembered.erase(raw);
    };
    std::string again;
    std::string refusal;
    try {
        Change pasted;
        const CDocumentRules rules = this->rules();
        const Reach reach = _reach(rules, container.get(), *back.get());
        rules.add(container.get(), back);
        _afterEdit(container.get(), back.get(), reach, pasted);
        again = m_root->string();
    } catch (CException& e) {
        refusal = e.text();
    } catch (...) {
        takeBack();
        throw;
    }
    takeBack();
    const std::string into = rules().nameOf(container.get());
    const auto refuse = [&back](const CMessage& why) { refuseCut(*back.get(), why); };
    if (!refusal.empty())
        refuse(CMessage("Pasted back into %1, it would be refused: %2") << into << refusal);
    if (again == moved.text)
        return;
    if (moved.to == moved.from)
        refuse(CMessage("Pasted back into %1, what it names the vendor of would not come back as it is.")
               << into);
    refuse(
        CMessage("Pasted back into %1, it would go %2, and what it names the vendor of would not come back "
                 "as it is.")
        << into << (moved.last ? "last" : "first"));
}

CGeneralPtr<COption> CDocument::_checkOptionComesBack(const COption* container, const COption& option,
                                                      const std::string& clipboard) const {
    // Nothing a Cut takes is out of reach: a Paste of the clipboard into its container gives it back, or it
    // is not cut.
    const std::string into = rules().nameOf(container);
    const auto refuse = [&option](const CMessage& why) { refuseCut(option, why); };
    const std::optional<Pasted> pasted = readClipboard(clipboard);
    if (!pasted)
        refuse(CMessage("Its clipboard text names no option."));
    CGeneralPtr<COption> back;
    try {
        back = _createPasted(container, *pasted);
    } catch (CTypedTextRefusal& e) {
        refuse(CMessage("Pasted back into %1, it would be refused: %2") << into << e.why());
    }
    if (const std::string again = clipboardText(*back.get()); again != clipboard)
        refuse(CMessage("Pasted back into %1, it would read '%2'.") << into << back->string());
    return back;
}

CDocument::Change CDocument::paste(const CGeneralPtr<COption>& container, const std::string& clipboard) {
    const std::optional<Pasted> pasted = readClipboard(clipboard);
    if (!pasted || !container.isValid())
        return Change();
    CGeneralPtr<COption> option = _createPasted(container.get(), *pasted);
    // What follows the edit refuses no text: its refusal is said whole.
    const CDocumentRules rules = this->rules();
    return CTypedTextRefusal::saidWhole(
        [&] { return _put(rules, container, option, !_isRoot(container.get())); });
}

} // namespace tav
