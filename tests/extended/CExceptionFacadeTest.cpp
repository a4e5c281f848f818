// CExceptionFacadeTest.cpp - the per-thread exception stack: order, texts, limit, flush, threads.
#include "extended/CExceptionFacade.h"

#include "FakeExceptionHost.h"
#include "standard/CThrowSite.h"
#include "support/ExpectException.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

using tav::CException;
using tav::CMessage;
using tav::test::FakeExceptionHost;
using tav::test::LogLine;

namespace {

// Drives the per-thread exception stack through FakeExceptionHost, whose log keeps each written
// line with its level, module, thread id and text, and can be made to fail or to call back after
// each record. make and record build exceptions and clone them for pushing; the fixture takes the
// calling thread's facade from the host. The tests cover inner and outer order and texts,
// translation through the host's message store, the automatic flush on the twenty-sixth push,
// flushing under re-entrant and failing logs, copies sharing records, one stack per thread and an
// exception pushing itself once.
CException make(const std::string& message, const std::string& reason, int32_t severity = tav::SEVERITY_ERROR,
                int32_t code = 0) {
    CException e;
    e.setMessage(CMessage(message));
    // An empty reason is left unset, which lets summary fall back to the error code's system text,
    // as the ENOENT test shows.
    if (!reason.empty())
        e.setReason(CMessage(reason));
    e.setSeverity(severity);
    e.setErrorCode(code);
    return e;
}

tav::CExceptionPtr record(const CException& e) {
    // Each pushed record is a fresh clone held by a shared pointer.
    return tav::CExceptionPtr(e.clone());
}

std::vector<std::string> texts(const std::vector<LogLine>& lines) {
    std::vector<std::string> result;
    for (const LogLine& line : lines)
        result.push_back(line.text);
    return result;
}

using Texts = std::vector<std::string>;

class CExceptionFacadeTest : public ::testing::Test {
protected:
    FakeExceptionHost host;
    // Bound to the test thread's own facade; other threads that ask the host get a different one.
    CExceptionFacade& facade = host.exceptionFacade();
};

} // namespace

TEST_F(CExceptionFacadeTest, EmptyStackFailsOnReadsButNotOnTexts) {
    // Reads that need a record throw on an empty stack, naming the facade method as origin and the
    // facade as object, while text and summary return fixed strings.
    EXPECT_THROW_TEXT(facade.severity(), "Cannot compute exception severity.", "Exception stack is empty.");
    EXPECT_THROW_TEXT(facade.inner(), "Cannot retrieve inner exception.", "Exception stack is empty.");
    EXPECT_THROW_TEXT(facade.outer(), "Cannot retrieve outer exception.", "Exception stack is empty.");
    const CException e = tav::test::catchException([&] { facade.inner(); });
    EXPECT_EQ(e.module(), "extended");
    EXPECT_EQ(e.origin(), "CExceptionFacade::inner");
    EXPECT_EQ(e.object(), &facade);
    EXPECT_EQ(facade.text("en_US"), "");
    EXPECT_EQ(facade.summary("en_US"), "<No data>");
}

TEST_F(CExceptionFacadeTest, NewestRecordIsInnerAndEarliestIsOuter) {
    facade.push(record(make("Cannot read value.", "Bad digit.", tav::SEVERITY_WARNING)));
    facade.push(record(make("Cannot load file.", "Invalid record format.")));
    ASSERT_EQ(facade.size(), 2u);
    EXPECT_EQ(facade.inner().message().format(), "Cannot load file.");
    EXPECT_EQ(facade.outer().message().format(), "Cannot read value.");
    // Severity comes from the outer, earliest record, here the warning, not from the newest error.
    EXPECT_EQ(facade.severity(), tav::SEVERITY_WARNING);
    // text lists the records from inner to outer joined by " / ", each message followed by its
    // reason in parentheses; summary pairs the inner message with the outer reason.
    EXPECT_EQ(facade.text("en_US"),
              "Cannot load file. (Invalid record format.) / Cannot read value. (Bad digit.)");
    EXPECT_EQ(facade.summary("en_US"), "Cannot load file. (Bad digit.)");
}

TEST_F(CExceptionFacadeTest, SummaryTakesTheSystemReasonOfTheEarliestRecord) {
    facade.push(record(make("Cannot open file.", "", tav::SEVERITY_ERROR, ENOENT)));
    // With no reason set, the error code ENOENT supplies the system text for the summary.
    EXPECT_EQ(facade.summary("en_US"), "Cannot open file. (No such file or directory.)");
    facade.push(record(make("Cannot load catalogue.", "Stop.")));
    // The newer record's own reason "Stop." is not used; the summary keeps the earliest record's
    // system reason.
    EXPECT_EQ(facade.summary("en_US"), "Cannot load catalogue. (No such file or directory.)");
}

TEST_F(CExceptionFacadeTest, TextsAreTranslatedThroughTheHostsCatalogue) {
    const tav::test::TempDir dir("facade");
    dir.write("m.txt", "en_US=Cannot load file.\nde_DE=Datei nicht geladen.\n");
    host.store.setLocales("de_DE");
    // The catalogue maps the English text to a German one, so text and summary translate for the
    // requested locale while en_US gives the source text.
    host.store.execute(dir.path(), "m.txt");

    facade.push(record(make("Cannot load file.", "")));
    EXPECT_EQ(facade.text("de_DE"), "Datei nicht geladen.");
    EXPECT_EQ(facade.summary("de_DE"), "Datei nicht geladen.");
    EXPECT_EQ(facade.text("en_US"), "Cannot load file.");
}

TEST_F(CExceptionFacadeTest, TwentySixthPushWritesTheNoticeAndFlushes) {
    host.fakeLog.mask = tav::SEVERITY_ERROR;
    for (int i = 1; i <= 25; ++i)
        facade.push(record(make("E" + std::to_string(i) + ".", "", i % 2 == 0 ? tav::SEVERITY_DEBUG : 4)));
    // Up to 25 records the stack only grows and nothing is written.
    EXPECT_TRUE(host.fakeLog.lines().empty());
    EXPECT_EQ(facade.size(), 25u);

    facade.push(record(make("E26.", "")));
    const std::vector<LogLine> lines = host.fakeLog.lines();
    // The twenty-sixth push writes the notice first, then the records that pass the mask from
    // newest to oldest, and empties the stack; the notice counts all 26 records although only 14
    // are written.
    ASSERT_EQ(lines.size(), 1u + 14u);
    EXPECT_EQ(lines[0], (LogLine{tav::SEVERITY_ERROR, "extended", tav::sys::currentThreadId(),
                                 "The exception stack is exhausted. The next 26 message(s) are from the "
                                 "exception stack."}));
    EXPECT_EQ(lines[1].text, "E26.");
    EXPECT_EQ(lines[2].text, "E25.");
    EXPECT_EQ(lines[3].text, "E23.");
    EXPECT_EQ(lines.back().text, "E1.");
    EXPECT_EQ(facade.size(), 0u);
}

TEST_F(CExceptionFacadeTest, FlushEmptiesEvenWhenNothingPassesTheMask) {
    host.fakeLog.mask = tav::SEVERITY_ERROR;
    facade.push(record(make("Debug.", "", tav::SEVERITY_DEBUG)));
    facade.push(record(make("Info.", "", tav::SEVERITY_INFO)));
    // Records below the mask are dropped without a line, yet flush still clears them.
    facade.flush();
    EXPECT_TRUE(host.fakeLog.lines().empty());
    EXPECT_EQ(facade.size(), 0u);
}

TEST_F(CExceptionFacadeTest, LogThatPushesWhileFlushingWritesEveryRecordOnce) {
    facade.push(record(make("First.", "")));
    facade.push(record(make("Second.", "")));
    bool reported = false;
    // After the first written record the hook pushes a new failure and flushes again from inside
    // the running flush; the reported flag keeps it from doing so after every later record.
    host.fakeLog.afterRecord = [&] {
        if (reported)
            return;
        reported = true;
        CException failure = make("Cannot write log target.", "Disk full.");
        failure.push(&facade);
        facade.flush();
    };
    facade.flush();
    EXPECT_EQ(texts(host.fakeLog.lines()),
              (Texts{"Second.", "Cannot write log target. (Disk full.)", "First."}));
    EXPECT_EQ(facade.size(), 0u);
}

TEST_F(CExceptionFacadeTest, RecordsStayWhenTheLogFails) {
    facade.push(record(make("Kept.", "")));
    host.fakeLog.failExceptions = true;
    // When writing fails, flush passes the log's exception on and leaves the record on the stack.
    EXPECT_THROW(facade.flush(), CException);
    ASSERT_EQ(facade.size(), 1u);
    EXPECT_EQ(facade.inner().message().format(), "Kept.");
}

TEST_F(CExceptionFacadeTest, CopiesShareTheRecords) {
    facade.push(record(make("Shared.", "")));
    CExceptionFacade copy(facade);
    // The copy refers to the very same record object, not to a duplicate.
    EXPECT_EQ(&copy.inner(), &facade.inner());
    copy.flush();
    EXPECT_EQ(texts(host.fakeLog.lines()), (Texts{"Shared."}));
    // Flushing the copy writes the shared record but empties only the copy's list; the original
    // still holds it.
    EXPECT_EQ(facade.size(), 1u);
}

TEST_F(CExceptionFacadeTest, EveryThreadHasItsOwnStack) {
    constexpr int kThreads = 4;
    constexpr int kPushes = 30;
    std::vector<CExceptionFacade*> facades(kThreads);
    std::vector<uint32_t> ids(kThreads);
    std::vector<size_t> left(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            ids[t] = tav::sys::currentThreadId();
            CExceptionFacade& mine = host.exceptionFacade();
            facades[t] = &mine;
            for (int i = 0; i < kPushes; ++i) {
                CException e = make("T" + std::to_string(t) + " E" + std::to_string(i) + ".", "");
                // Pushing through the host reaches this thread's facade, the same one held in
                // mine.
                e.push(&host.exceptionFacade());
            }
            // 26 went out with the notice; the rest stay until this thread flushes.
            left[t] = mine.size();
            mine.flush();
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    // Each of the four threads got a distinct facade, and the main thread's facade differs from
    // them.
    EXPECT_EQ(std::set<CExceptionFacade*>(facades.begin(), facades.end()).size(), size_t(kThreads));
    EXPECT_NE(&host.exceptionFacade(), facades[0]);
    std::map<uint32_t, Texts> byThread;
    for (const LogLine& line : host.fakeLog.lines())
        byThread[line.threadId].push_back(line.text);
    for (int t = 0; t < kThreads; ++t) {
        const Texts& written = byThread[ids[t]];
        // Each push is written once per thread: the notice, then E25 down to E0 from the automatic
        // flush, then E29 down to E26 from the final flush.
        ASSERT_EQ(written.size(), size_t(1 + kPushes)) << "thread " << t;
        const std::string prefix = "T" + std::to_string(t) + " E";
        EXPECT_EQ(written[1], prefix + "25.");
        EXPECT_EQ(written[26], prefix + "0.");
        EXPECT_EQ(written[27], prefix + "29.");
        EXPECT_EQ(written[30], prefix + "26.");
        // Four records, E26 to E29, were left after the automatic flush emptied the stack at push
        // 26.
        EXPECT_EQ(left[t], size_t(kPushes - 26));
        EXPECT_EQ(facades[t]->size(), 0u);
    }
}

TEST_F(CExceptionFacadeTest, ExceptionIsPushedOnceAsACopy) {
    CException e = make("Cannot convert value.", "Overflow.");
    // A null target pushes nothing and leaves the exception unmarked.
    e.push(nullptr);
    EXPECT_FALSE(e.isPushed());
    e.push(&facade);
    EXPECT_TRUE(e.isPushed());
    // A second push of the same exception is ignored, so the stack keeps one record.
    e.push(&facade);
    ASSERT_EQ(facade.size(), 1u);
    // The stored record is a separate copy, not the exception object itself.
    EXPECT_NE(&facade.inner(), &e);
    EXPECT_EQ(facade.inner().message().format(), "Cannot convert value.");

    try {
        throw e;
    } catch (CException& thrown) {
        // throw copies e into a new exception object, which starts unmarked, so it can be pushed
        // again and adds a second record.
        EXPECT_FALSE(thrown.isPushed());
        thrown.push(&facade);
    }
    EXPECT_EQ(facade.size(), 2u);
}
