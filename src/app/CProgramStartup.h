// CProgramStartup.h - the program's start-up: command line, spec directory, main window, event loop.
#pragma once

#include "app/CSpecMap.h"

#include <QMessageBox>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class CDocsisController;
class QApplication;

namespace tav {

class CArgParser;
class CDocsisAttributes;

class QCDialogs;
class QCVornalix;

/// What the system's socket layer granted when it was started: whether it started, and the version.
struct CSocketGrant {
    bool started = true;
    uint8_t major = 1;
    uint8_t minor = 1;
};

/// Reads the command line, loads every ".spec" file of the definitions directory into a context, makes
/// the main window on them, attaches the log view, opens the file the command line names (a document
/// text, or a boot file to import) and runs the event loop. It decides the exit code: 0
/// after the help text, 1 for a bad command line or sockets that do not start, 2 for a socket layer of
/// another version or a directory without a loadable spec file, else the event loop's result.
///
/// The object owns what the program's run needs (controller, attributes, contexts) and releases it in
/// the safe order when the run ends: the window before the contexts whose options it holds.
class CProgramStartup {
public:
    /// Runs the event loop once the window is shown; tests pass their own.
    using CEventLoop = std::function<int(QCVornalix& window)>;

    /// Messages go through `dialogs`; the help text goes to `out`.
    CProgramStartup(QCDialogs& dialogs, std::ostream& out);
    ~CProgramStartup();
    CProgramStartup(const CProgramStartup&) = delete;
    CProgramStartup& operator=(const CProgramStartup&) = delete;

    /// The whole program: the application object with its names and locale, then run() with Qt's dialogs
    /// and event loop.
    static int applicationMain(int argc, char** argv);

    /// Everything after the application object exists. The arguments are those Qt left.
    int run(QApplication& application, int argc, char** argv, const CEventLoop& eventLoop);

    /// Loads each regular file of the directory whose name ends in ".spec" (exactly, case-sensitive) into
    /// a context under its spec name; a later file of the same spec name replaces the earlier entry. A
    /// file that fails is shown in a warning and skipped; run() puts the warning in the log once the window
    /// has one. False, after an error box, when nothing loaded.
    /// An empty directory stands for the default: the directory the environment variable
    /// VORNALIX_DEFINITIONS names when it is set and not empty, else the controller's default definitions
    /// directory (the executable's). One that does not exist is called missing, by the absolute path the
    /// system looked for.
    bool loadSpecFiles(std::string directory, CDocsisController& controller, CSpecMap& specs,
                       CDocsisAttributes& attributes);

    void printUsage(const CArgParser& parser);

    /// Checks what the socket layer granted; 0 to go on, else the exit code after an error box.
    int checkSockets(const CSocketGrant& grant);

    /// Starts the system's socket layer asking for a version; on this platform there is nothing to
    /// start, so it grants what is asked.
    static CSocketGrant startSockets(uint8_t major, uint8_t minor);

private:
    /// Parses the command line. An argument that names no parameter takes the place of the file, so one
    /// that looks like an option ("--colour") is reported as the unknown option it is, not opened. A short
    /// letter with text joined to it ("-dmydefs") is refused by that name, before the parser's own failure:
    /// the parser reads it as the letter alone and takes the next argument for its value, where the text
    /// may have been meant as the value.
    static void _parse(CArgParser& parser, int argc, char** argv);
    static void _refuseMisread(const CArgParser& parser);

    void _critical(const std::string& title, const std::string& text);
    /// Shows the text in a box with no parent and an OK button, writes it to standard error, and keeps it
    /// for the log.
    void _show(QMessageBox::Icon icon, const std::string& title, const std::string& text);

    QCDialogs& m_dialogs;
    std::ostream& m_out;
    /// Every context made, also those a later spec of the same name replaced in the map.
    std::vector<std::unique_ptr<CDocsisContext>> m_contexts;
    /// The texts start-up showed before the window's log existed; every text the program shows is in its
    /// log, so they go there, each in turn, through the window's log writer once the window is made. Those
    /// of a start-up that ends before (a bad command line, no spec file) have no log to go to: standard
    /// error, where each went when shown, says them.
    QStringList m_shown;
};

} // namespace tav
