// CProgramStartup.cpp - the program's start-up: command line, spec directory, main window, event loop.
#include "app/CProgramStartup.h"

#include "app/CDocsisLogTarget.h"
#include "app/CProgramVersion.h"
#include "app/QCDialogs.h"
#include "app/QCProgramArtwork.h"
#include "app/QCVornalix.h"
#include "dhcp_ui/QCETextView.h"
#include "docsis_base/CDocsisAttributes.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CDocsisController.h"
#include "docsis_base/CDocsisLog.h"
#include "standard/CArgParser.h"
#include "standard/CException.h"
#include "standard/Platform.h"

#include <QApplication>
#include <QFile>
#include <QPointer>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <ostream>

namespace tav {

namespace {

const char* const kSpecSuffix = ".spec";
const size_t kSpecSuffixLength = 5;

/// Names the definitions directory of a program started where the command line names none: run.sh gives
/// the checkout's own this way, so that the command line is the user's alone and the program alone reads
/// it.
const char* const kDefinitionsVariable = "VORNALIX_DEFINITIONS";

/// True for a name of at least six characters that ends in ".spec" exactly.
bool isSpecFileName(const std::string& name) {
    if (name.size() < kSpecSuffixLength + 1)
        return false;
    return name.compare(name.size() - kSpecSuffixLength, kSpecSuffixLength, kSpecSuffix) == 0;
}

/// The names of a directory's entries in the order the file system reports them; none when the
/// directory cannot be read.
std::vector<std::string> directoryEntries(const std::string& directory) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator entry(directory, error);
    if (error)
        return names;
    for (const std::filesystem::directory_iterator end; entry != end; entry.increment(error)) {
        if (error)
            break;
        names.push_back(entry->path().filename().string());
    }
    return names;
}

} // namespace

CProgramStartup::CProgramStartup(QCDialogs& dialogs, std::ostream& out) : m_dialogs(dialogs), m_out(out) {}

CProgramStartup::~CProgramStartup() = default;

int CProgramStartup::applicationMain(int argc, char** argv) {
    QCProgramArtwork::registerResources();
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Vornalix"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("vornalix.invalid"));
    QCoreApplication::setApplicationName(QStringLiteral("Sarvelin"));
    // Qt takes the user's locale for the C library; numbers and times print in the C forms the files use.
    std::setlocale(LC_NUMERIC, "C");
    std::setlocale(LC_TIME, "C");

    int result = 0;
    {
        CProgramStartup startup(QCDialogs::standard(), std::cout);
        result = startup.run(application, argc, argv, [](QCVornalix&) { return QApplication::exec(); });
    }
    QCProgramArtwork::unregisterResources();
    return result;
}

int CProgramStartup::run(QApplication& application, int argc, char** argv, const CEventLoop& eventLoop) {
    CArgParser parser;
    parser.addParam("The directory containing spec files", "definitions", 'd', CArgParser::REQUIRES_ARGUMENT,
                    -1);
    parser.addParam("Show this help text", "help", 'h', CArgParser::OPTIONAL_ARGUMENT, -1);
    parser.addParam("A document to open or a boot file to import", "file", CArgParser::REQUIRES_ARGUMENT, 0);
    try {
        _parse(parser, argc, argv);
    } catch (CException& e) {
        _critical("Error", e.text());
        return 1;
    }
    if (parser.exists("help")) {
        printUsage(parser);
        return 0;
    }

    const int socketResult = checkSockets(startSockets(1, 1));
    if (socketResult != 0)
        return socketResult;

    CDocsisController controller("vornalix", CProgramVersion::version(), CProgramVersion::revision());
    controller.initialize();
    CDocsisAttributes attributes;
    CSpecMap specs;
    if (!loadSpecFiles(parser.get("definitions"), controller, specs, attributes))
        return 2;

    // The window deletes itself when it is closed; Exit leaves it open, and then it goes here.
    QPointer<QCVornalix> window = new QCVornalix(specs, m_dialogs);
    CDocsisLogTarget target(&controller, window->logView());
    controller.docsisLog().attachView(&target);
    controller.log().configure();
    // Each is in standard error already.
    for (const QString& text : m_shown)
        window->log(text, QCVornalix::Echo::None);
    m_shown.clear();
    window->setWindowTitle(QStringLiteral("KTZ"));
    window->show();
    QObject::connect(&application, &QGuiApplication::lastWindowClosed, &application, &QCoreApplication::quit);
    if (parser.exists("file"))
        window->openFile(QFile::decodeName(parser.get("file").c_str()));

    const int result = eventLoop(*window);

    delete window.data();
    controller.docsisLog().detachView();
    specs.clear();
    m_contexts.clear();
    return result;
}

void CProgramStartup::_parse(CArgParser& parser, int argc, char** argv) {
    try {
        parser.parse(argc, argv);
    } catch (CException&) {
        _refuseMisread(parser);
        throw;
    }
    _refuseMisread(parser);
}

void CProgramStartup::_refuseMisread(const CArgParser& parser) {
    if (const std::string& joined = parser.joinedShortForm(); !joined.empty())
        raise(TAV_STATIC_SITE("CProgramStartup::_refuseMisread"),
              CMessage("Error parsing command line arguments."),
              CMessage("Unrecognized parameter '%1': the value of '%2' follows as the next argument or "
                       "after '='.")
                  << joined << joined.substr(0, 2));
    if (!parser.exists("file"))
        return;
    const std::string& file = parser.get("file");
    if (file.size() > 1 && file[0] == '-')
        raise(TAV_STATIC_SITE("CProgramStartup::_refuseMisread"),
              CMessage("Error parsing command line arguments."),
              CMessage("Unrecognized parameter '%1'.") << file);
}

int CProgramStartup::checkSockets(const CSocketGrant& grant) {
    if (!grant.started) {
        _critical("Error", "Startup error: Ensure TCP/IP is properly installed");
        return 1;
    }
    if (grant.major != 1 || grant.minor != 1) {
        _critical("Error", "Your IP stack reports that it doesn't support Windows Sockets version 1.1");
        return 2;
    }
    return 0;
}

CSocketGrant CProgramStartup::startSockets(uint8_t major, uint8_t minor) {
    return CSocketGrant{true, major, minor};
}

bool CProgramStartup::loadSpecFiles(std::string directory, CDocsisController& controller, CSpecMap& specs,
                                    CDocsisAttributes& attributes) {
    if (directory.empty()) {
        const char* const named = std::getenv(kDefinitionsVariable);
        directory = named != nullptr && *named != '\0' ? named : controller.definitionsDirectory();
    }
    if (!sys::fileStatus(directory).exists) {
        _critical("Error", "The definitions directory '" + sys::reachedPath(directory) + "' is missing.");
        return false;
    }

    for (const std::string& name : directoryEntries(directory)) {
        const sys::FileStatus status = sys::fileStatus(sys::joinPath(directory, name));
        if (!status.exists || status.isDirectory || !isSpecFileName(name))
            continue;
        try {
            auto context = std::make_unique<CDocsisContext>(&controller, &attributes, name, directory);
            specs[context->specName()] = context.get();
            m_contexts.push_back(std::move(context));
        } catch (CException& e) {
            _show(QMessageBox::Warning, "Warning", e.text());
        }
    }

    if (!specs.empty())
        return true;
    _critical("Error", "No spec files found in '" + directory + "'.");
    return false;
}

void CProgramStartup::printUsage(const CArgParser& parser) {
    m_out << "vornalix " << CProgramVersion::version()
          << " - DOCSIS and PacketCable configuration file editor" << '\n'
          << '\n'
          << "Command line arguments:" << '\n'
          << '\n'
          << parser.usage() << std::endl;
}

void CProgramStartup::_critical(const std::string& title, const std::string& text) {
    _show(QMessageBox::Critical, title, text);
}

void CProgramStartup::_show(QMessageBox::Icon icon, const std::string& title, const std::string& text) {
    m_shown << QString::fromStdString(text);
    // As the text of every box, in standard error too, and at once: a start-up that ends here has no log,
    // and where no box can be seen (no display) this is the one place that says why.
    std::cerr << text << std::endl;
    m_dialogs.message(nullptr, icon, QString::fromStdString(title), m_shown.last(), QMessageBox::Ok);
}

} // namespace tav
