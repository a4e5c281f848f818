// CDocumentMessages.h - the texts that tell the user about the open document: what an import or a follow
// step did, what is missing, out of range or unwritable before the document is written, and what became of
// its files.
#pragma once

#include "dhcp_base/CDocumentRules.h"
#include "dhcp_base/COptionAttributes.h"
#include "dhcp_base/CTagPath.h"
#include "docsis_base/CBootfileImpl.h"
#include "docsis_base/CDocument.h"
#include "docsis_base/CReadOtherwiseCheck.h"
#include "standard/CGeneralPtr.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tav {

class COption;
class CTypedTextRefusal;

/// Each text is made from what the document says, apart from where the window shows it (a box, the log
/// view, the status bar), so that every screen words one thing alike. Every list is cut as every list of
/// a message is cut (CShortList): its first ten entries, and how many more.
class CDocumentMessages {
    Q_DECLARE_TR_FUNCTIONS(CDocumentMessages)

public:
    /// The one message after an import: the TLVs kept as bytes or left out, the bytes after the end of
    /// the file that were not read, and what TLVs that may be pieces of one option or options of their
    /// own were read as; empty when the file came in whole as defined and nothing of it could mean either.
    static QString importReport(const CBootfileImpl::ImportReport& report, const QString& fileName);
    /// The notes of a follow step: the options of the container kept as bytes, and those read anew, under
    /// the vendor in force; none when it changed neither.
    static QStringList followed(const CDocument::Change::Event& event);
    /// A refusal on the road of a typed text (the value editor, Insert, the value set in place, Paste):
    /// "Cannot set the value of <name> (<path>): " and why, for a refusal of the text; a Paste refused
    /// where its text is not in question, said whole.
    static QString refusedText(const CTypedTextRefusal& refusal);
    /// Whether to delete the container with the options inside it, at every depth.
    static QString deleteQuestion(const COption& container, size_t inside);
    /// What Generate wrote: the file and its size, the document's options the generator writes itself
    /// and left out, how much of the file the document was read from it holds, and the options that
    /// wrote no bytes. One line, in the status bar as in the log.
    static QString generated(const QString& fileName, qint64 size, const CDocument::Generated& generated,
                             const QString& origin, size_t unread);
    /// The required options the document lacks, then the question.
    static QString missing(const std::string& specName,
                           const std::vector<CGeneralPtr<COptionAttributes>>& missing,
                           const QString& question);
    /// The values the definitions do not allow, then the question.
    static QString offences(const std::vector<CDocumentRules::Offence>& offences, const QString& question);
    /// The options the import of the file would read otherwise, then the question.
    static QString readOtherwise(const std::vector<CReadOtherwiseCheck::ReadOtherwise>& options,
                                 const QString& question);
    /// The values no boot file can hold, which the writer refuses whatever the user answers.
    static QString unwritable(const std::vector<CDocumentRules::Refusal>& refusals);
    /// What writing over the file the document was read from in part loses, and the question.
    static QString overwrite(const QString& fileName, size_t unread);

    // ---- The document's files and state ----

    /// The window's title: the document's file name, or "Untitled" with the file it came from, where the
    /// modified mark goes, and the program's name.
    static QString title(const QString& fileName, const QString& origin);
    /// A profile that is not loaded, whether a file, the new-document or the import dialog named it, or
    /// the open document's.
    static QString unknownProfile(const QString& specName);
    /// The unsaved-changes question before the window closes, and before a command replaces or writes
    /// the document.
    static QString saveBeforeClosing();
    static QString saveFirst();
    /// A save the user asked for before going on did not leave the document saved.
    static QString notSaved();
    /// A file Open finds no document header in: the question whether to import it instead.
    static QString notADocument();
    /// The document Open read, whole or with the lines it could not read.
    static QString loaded(const QString& fileName, size_t unread);
    /// The boot file Import read, whole or in part.
    static QString imported(const QString& fileName, bool partial);
    /// The questions of Save and Generate after the options the document lacks or values it offends with.
    static QString saveAnyway();
    static QString generateAnyway();
    /// One of Generate's questions before it writes was answered No: no boot file was written.
    static QString notGenerated();
    /// What Save wrote: the file and its size.
    static QString saved(const QString& fileName, qint64 size);
    /// Print sent the document to the printer.
    static QString printed();
    /// Find found no option whose text holds the search text.
    static QString noMatch(const QString& searchText);

private:
    /// The tag paths of a follow step's note on one line, each once with how many options stand at it
    /// where more than one do; the first ten, and how many more, as every list of a message is cut.
    static QString _pathList(const std::vector<CTagPath>& paths);
    /// The entries of a list cut as every list of a message is cut, side by side on one line.
    static QString _inLine(size_t count, const std::function<QString(size_t)>& entry);
};

} // namespace tav
