// CDocumentMessages.cpp - the texts that tell the user about the open document: what an import or a follow
// step did, what is missing, out of range or unwritable before the document is written, and what became of
// its files.
#include "app/CDocumentMessages.h"

#include "dhcp_base/COption.h"
#include "dhcp_base/CTypedTextRefusal.h"
#include "standard/CShortList.h"

#include <QFileInfo>

#include <string>
#include <unordered_map>
#include <utility>

namespace tav {

namespace {

/// One line per option of the list, as the format puts its tag path, name, value and what the list says
/// of it; cut as every list of a message is cut.
template <typename Entry, typename Said>
QString listed(const std::vector<Entry>& entries, const QString& format, Said said) {
    // Each entry fills the format's four placeholders in order: %1 its tag path, %2 its name, %3
    // its value and %4 whatever the caller's said function picks from it, so offences and refusals
    // share one layout and differ only in that last field.
    return QString::fromStdString(CShortList::text(entries.size(), [&](size_t i) {
        const Entry& entry = entries[i];
        return format
            .arg(QString::fromStdString(entry.path.string()), QString::fromStdString(entry.name),
                 QString::fromStdString(entry.value), QString::fromStdString(said(entry)))
            .toStdString();
    }));
}

} // namespace

// Builds up to three paragraphs in a fixed order: TLVs not read as defined, bytes after the
// end-of-data marker, and ambiguous long-option pieces. A report with none of them gives an empty
// string.
QString CDocumentMessages::importReport(const CBootfileImpl::ImportReport& report, const QString& fileName) {
    QString text;
    const COptionInputContext::Failures& failures = report.failures;
    const qsizetype count = static_cast<qsizetype>(failures.size());
    if (count > 0) {
        // With one failure only the file name is filled in, as %1; otherwise the count goes into
        // %1 and the name into %2. For example, three failures in cm.bin give "3 TLVs of file
        // cm.bin could not be read as defined:".
        text = count == 1 ? tr("1 TLV of file %1 could not be read as defined:").arg(fileName)
                          : tr("%1 TLVs of file %2 could not be read as defined:").arg(count).arg(fileName);
        text += QLatin1Char('\n') + QString::fromStdString(CShortList::text(failures.size(), [&](size_t i) {
                    const COptionInputContext::Failure& failure = failures[i];
                    // A failure whose tag path is empty was met outside any container.
                    const QString path = failure.path.empty() ? tr("(top level)")
                                                              : QString::fromStdString(failure.path.string());
                    const QString reason = QString::fromStdString(failure.reason);
                    // kept says whether the TLV stayed in the document as raw bytes or was left
                    // out of it, and the same reason text follows either way.
                    return (path + QLatin1String(": ") +
                            (failure.kept ? tr("kept as bytes: %1").arg(reason)
                                          : tr("not in the document: %1").arg(reason)))
                        .toStdString();
                }));
    }
    if (report.bytesAfterEnd != 0) {
        // A newline goes in only after an earlier paragraph, so the text never starts with an
        // empty line; the same check guards the pieces paragraph.
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += report.bytesAfterEnd == 1
                    ? tr("1 byte other than a pad after the end-of-data marker of file %1 is not in the "
                         "document.")
                          .arg(fileName)
                    : tr("%1 bytes other than pads after the end-of-data marker of file %2 are not in the "
                         "document.")
                          .arg(report.bytesAfterEnd)
                          .arg(fileName);
    }
    if (!report.pieces.empty()) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += tr("In file %1 a TLV of the largest length directly followed by a TLV of its tag may be a "
                   "piece of one long option or an option of its own; read as:")
                    .arg(fileName);
        text +=
            QLatin1Char('\n') + QString::fromStdString(CShortList::text(report.pieces.size(), [&](size_t i) {
                const COptionInputContext::PieceNote& note = report.pieces[i];
                const QString path = QString::fromStdString(note.path.string());
                // A note of one TLV means the TLV of the largest length was read alone; any higher
                // count means that many TLVs were joined into one option, for example "one option
                // of 3 TLVs".
                return (note.tlvs == 1 ? tr("%1: an option of its own, apart from the TLV after it").arg(path)
                                       : tr("%1: one option of %2 TLVs").arg(path).arg(note.tlvs))
                    .toStdString();
            }));
    }
    return text;
}

// Gives at most two notes for one vendor change: the options kept as bytes and the options read
// anew under the container's vendor. The list is empty when the change touched neither.
QStringList CDocumentMessages::followed(const CDocument::Change::Event& event) {
    const QString path = QString::fromStdString(COption::tagPath(event.container).string());
    QStringList notes;
    if (!event.vendor.kept.empty())
        notes << tr("Kept as bytes, no longer defined under the vendor of %1: %2")
                     .arg(path, _pathList(event.vendor.kept));
    if (!event.vendor.read.empty())
        notes << tr("Read as defined under the vendor of %1: %2").arg(path, _pathList(event.vendor.read));
    return notes;
}

QString CDocumentMessages::_inLine(size_t count, const std::function<QString(size_t)>& entry) {
    // The entries are formed and cut by the shared list first, and only then are its line breaks
    // turned into commas.
    const std::string listed = CShortList::text(count, [&entry](size_t i) { return entry(i).toStdString(); });
    // A line of the status bar and of the log: the entries the shared list puts one a line stand side by
    // side here.
    return QString::fromStdString(listed).replace(QLatin1Char('\n'), QLatin1String(", "));
}

// For example, paths A, B, A give the counts (A, 2) and (B, 1), which print as "A (2 options), B".
QString CDocumentMessages::_pathList(const std::vector<CTagPath>& paths) {
    // Each tag path once, in the order it first comes, with how many options stand at it.
    std::vector<std::pair<std::string, size_t>> counted;
    std::unordered_map<std::string, size_t> places;
    for (const CTagPath& path : paths) {
        // The map holds each path's index in counted; try_emplace stores it only the first time a
        // path is seen, so fresh is true only then.
        const auto [place, fresh] = places.try_emplace(path.string(), counted.size());
        if (fresh)
            counted.emplace_back(path.string(), 0);
        // The index is valid for a path added just now and for one seen before alike.
        ++counted[place->second].second;
    }
    return _inLine(counted.size(), [&counted](size_t i) {
        const auto& [path, count] = counted[i];
        const QString text = QString::fromStdString(path);
        return count == 1 ? text : tr("%1 (%2 options)").arg(text).arg(count);
    });
}

// A refusal without a heading is shown as its reason alone; a headed one names the option and its
// tag path before the reason.
QString CDocumentMessages::refusedText(const CTypedTextRefusal& refusal) {
    const QString why = QString::fromStdString(refusal.why());
    if (!refusal.headed())
        return why;
    return tr("Cannot set the value of %1 (%2): %3")
        .arg(QString::fromStdString(refusal.name()), QString::fromStdString(refusal.path().string()), why);
}

// inside is the number of options held in the container; a count of one takes the singular
// wording.
QString CDocumentMessages::deleteQuestion(const COption& container, size_t inside) {
    const QString path = QString::fromStdString(COption::tagPath(&container).string());
    const QString name = QString::fromStdString(container.definition().name());
    return inside == 1 ? tr("Delete %1 %2 and the option inside it?").arg(path, name)
                       : tr("Delete %1 %2 and the %3 options inside it?").arg(path, name).arg(inside);
}

QString CDocumentMessages::generated(const QString& fileName, qint64 size,
                                     const CDocument::Generated& generated, const QString& origin,
                                     size_t unread) {
    // Each later clause is appended with "; " onto this first line, and only when its list or
    // count is non-empty, so a plain generation reports just the name and size.
    QString status = tr("Generated boot file %1 (%2 bytes)").arg(fileName).arg(size);
    // The generator writes its own integrity checks, markers and pads once; the document's copies of
    // them are not in the file, and the user should know why.
    if (!generated.leftOut.empty())
        status += tr("; left out what the generator writes itself: %1")
                      .arg(_inLine(generated.leftOut.size(), [&generated](size_t i) {
                          return QString::fromStdString(generated.leftOut[i]);
                      }));
    // The file holds what the document holds, which is not all of the file it was read from.
    if (unread > 0)
        status += tr("; the document was read in part from %1, lines not read: %2").arg(origin).arg(unread);
    // Each option that wrote no bytes is shown as its tag path and name, joined on one line.
    if (!generated.silent.empty())
        status += tr("; wrote no bytes for options without a value: %1")
                      .arg(_inLine(generated.silent.size(), [&generated](size_t i) {
                          const CDocumentRules::Offence& option = generated.silent[i];
                          return QString::fromStdString(option.path.string() + " " + option.name);
                      }));
    return status;
}

QString CDocumentMessages::missing(const std::string& specName,
                                   const std::vector<CGeneralPtr<COptionAttributes>>& missing,
                                   const QString& question) {
    // Each missing property is listed as its tag path and name, and the caller's question comes
    // last, after an empty line.
    QString text = tr("This document does not meet the minimal requirements for a %1 boot file.")
                       .arg(QString::fromStdString(specName)) +
                   QStringLiteral("\n") + tr("The missing properties are:") + QStringLiteral("\n\n");
    // However many there are, the question and its buttons must stay on the screen.
    text += QString::fromStdString(CShortList::text(missing.size(), [&missing](size_t i) {
        return missing[i]->tagPath().string() + ", " + missing[i]->name();
    }));
    return text + QStringLiteral("\n\n") + question;
}

// The allowed range of each offence fills the fourth field, after its path, name and value.
QString CDocumentMessages::offences(const std::vector<CDocumentRules::Offence>& offences,
                                    const QString& question) {
    // However many there are, the question and its buttons must stay on the screen.
    return tr("These values are outside what their definitions allow:") + QStringLiteral("\n\n") +
           listed(offences, tr("%1, %2 = %3 (allowed: %4)"),
                  [](const CDocumentRules::Offence& o) { return o.allowed; }) +
           QStringLiteral("\n\n") + question;
}

QString CDocumentMessages::readOtherwise(const std::vector<CReadOtherwiseCheck::ReadOtherwise>& options,
                                         const QString& question) {
    // However many there are, the question and its buttons must stay on the screen.
    const std::string list = CShortList::text(options.size(), [&options](size_t i) {
        const CReadOtherwiseCheck::ReadOtherwise& option = options[i];
        // split false gives "joined" without looking at joined; only when split is true does
        // joined choose between the other two wordings.
        const QString how = !option.split    ? tr("joined with the option after it")
                            : !option.joined ? tr("read as several options")
                                             : tr("read as several options, the last joined with the option "
                                                  "after it");
        return tr("%1, %2: %3")
            .arg(QString::fromStdString(option.path.string()), QString::fromStdString(option.name), how)
            .toStdString();
    });
    return tr("The import of the boot file would not read these options as the document has them:") +
           QStringLiteral("\n\n") + QString::fromStdString(list) + QStringLiteral("\n\n") + question;
}

QString CDocumentMessages::unwritable(const std::vector<CDocumentRules::Refusal>& refusals) {
    // Unlike the other lists, no question follows: the reason each value cannot be written fills
    // the fourth field, and the text ends after the list.
    return tr("No boot file can hold these values:") + QStringLiteral("\n\n") +
           listed(refusals, tr("%1, %2 = %3: %4"), [](const CDocumentRules::Refusal& r) { return r.reason; });
}

QString CDocumentMessages::overwrite(const QString& fileName, size_t unread) {
    // One unread line takes the singular sentence; any other count is filled in as %2.
    const QString text =
        unread == 1
            ? tr("Writing over %1, the file this document was read from in part, loses the line of it "
                 "that was not read.")
                  .arg(fileName)
            : tr("Writing over %1, the file this document was read from in part, loses the %2 lines of "
                 "it that were not read.")
                  .arg(fileName)
                  .arg(unread);
    // The question always follows on its own paragraph.
    return text + QStringLiteral("\n\n") + tr("Write over it anyway?");
}

// ---- The document's files and state ----

QString CDocumentMessages::title(const QString& fileName, const QString& origin) {
    // A file name wins over the origin, and either is shown without its folders through QFileInfo;
    // with neither, the window is plain "Untitled".
    QString name = tr("Untitled");
    if (!fileName.isEmpty())
        name = QFileInfo(fileName).fileName();
    else if (!origin.isEmpty())
        name = tr("Untitled (from %1)").arg(QFileInfo(origin).fileName());
    // "[*]" is where Qt shows the modified mark while the window is marked modified.
    return tr("%1[*] - KTZ").arg(name);
}

QString CDocumentMessages::unknownProfile(const QString& specName) {
    // The unknown specification name is quoted as given.
    return tr("Unknown protocol standard '%1'.").arg(specName);
}

QString CDocumentMessages::saveBeforeClosing() {
    return tr("You have unsaved changes. Would you like to save them?");
}

QString CDocumentMessages::saveFirst() {
    return tr("You have unsaved changes. Would you like to save them first?");
}

QString CDocumentMessages::notSaved() {
    return tr("The document was not saved; nothing else was done.");
}

QString CDocumentMessages::notADocument() {
    return tr(
        "This file cannot be opened as an ASCII definition file.\nWould you like to try to import it as a "
        "binary boot file?");
}

// A fully read file gets the short message; otherwise the count of unread lines is added to it.
QString CDocumentMessages::loaded(const QString& fileName, size_t unread) {
    if (unread == 0)
        return tr("Loaded file %1").arg(fileName);
    return tr("Loaded file %1 in part; lines not read: %2").arg(fileName).arg(unread);
}

QString CDocumentMessages::imported(const QString& fileName, bool partial) {
    // partial is the import report's verdict that not every TLV was read as defined.
    return partial ? tr("Imported file %1 in part").arg(fileName) : tr("Imported file %1").arg(fileName);
}

QString CDocumentMessages::saveAnyway() {
    return tr("Save anyway?");
}

QString CDocumentMessages::generateAnyway() {
    return tr("Create boot file anyway?");
}

QString CDocumentMessages::notGenerated() {
    return tr("No boot file was written.");
}

QString CDocumentMessages::saved(const QString& fileName, qint64 size) {
    // size is the written file's length in bytes, filled in as %2.
    return tr("Saved file %1 (%2 bytes)").arg(fileName).arg(size);
}

QString CDocumentMessages::printed() {
    return tr("Printed the document");
}

QString CDocumentMessages::noMatch(const QString& searchText) {
    // The search text is quoted as the user typed it.
    return tr("No option matches \"%1\".").arg(searchText);
}

} // namespace tav
