// CExpEvalBuiltinsTest.cpp - built-ins that reach outside: the registry, cipher keying, files, output, clock.
#include "exp_eval/CExpEval.h"

#include "FakeExpEvalHost.h"
#include "security/CBlowfish.h"
#include "support/ExpectException.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <sys/stat.h>

namespace {

using tav::CExpEval;
using tav::CHexStore;
using tav::CVariant;
using tav::test::FakeExpEvalHost;
using tav::test::TempDir;

// An eight-byte key in dash-separated hex. The host hands it to the evaluator, and the hand-made
// cipher blocks below use it too, so their bytes can be compared with what the built-ins return.
const CHexStore kKey("0A-1B-2C-3D-4E-5F-60-71", "-");

// Compiles the text and executes it into a fresh variant. Any exception from either step reaches
// the caller, which is how EXPECT_THROW_TEXT sees the built-ins' refusals.
CVariant run(CExpEval& eval, const std::string& text) {
    CVariant value;
    eval.execute(value, eval.compile(text));
    return value;
}

// The names are compared as one whole vector, so their order and count both count. A built-in
// added or removed must change this list in its sorted place.
TEST(CExpEvalBuiltins, RegistersEveryNameInUpperCase) {
    FakeExpEvalHost host;
    CExpEval eval(&host);
    // Listed in byte order, where '.' sorts before letters: BASE64.DECODE precedes BASE64.ENCODE,
    // and IP precedes IP.MAP.
    const std::vector<std::string> expected = {"BASE64.DECODE",
                                               "BASE64.ENCODE",
                                               "BOOL",
                                               "BYTES",
                                               "COND",
                                               "DATE",
                                               "DAY",
                                               "DECRYPT",
                                               "DEFAULT",
                                               "ENCRYPT",
                                               "EVAL",
                                               "FILE.EXISTS",
                                               "IF",
                                               "INSTR",
                                               "INT",
                                               "INTEGER",
                                               "IP",
                                               "IP.MAP",
                                               "IP.UNMAP",
                                               "LCASE",
                                               "LEFT",
                                               "LEN",
                                               "LOG",
                                               "MAC",
                                               "MATCH",
                                               "MD5",
                                               "MID",
                                               "MONTH",
                                               "PRINT",
                                               "RIGHT",
                                               "SDECRYPT",
                                               "SENCRYPT",
                                               "SHA1",
                                               "STARTSWITH",
                                               "STR",
                                               "STRING",
                                               "TEXT",
                                               "TIME",
                                               "TIME.FORMAT.LOCAL",
                                               "TIME.FORMAT.UTC",
                                               "TIME.UTC",
                                               "UCASE",
                                               "UNKNOWN",
                                               "USLEEP",
                                               "VALUE",
                                               "YEAR"};
    EXPECT_EQ(eval.functionNames(), expected);
}

// The host counts its key reads. The cipher reads the key only on the first enciphering call, not
// at construction, and later calls reuse it.
TEST(CExpEvalBuiltins, KeysTheCipherOnItsFirstUseFromTheHost) {
    FakeExpEvalHost host;
    host.key = kKey;
    CExpEval eval(&host);
    EXPECT_EQ(host.keyReads, 0);
    EXPECT_FALSE(eval.isCipherKeyed());
    const CVariant first = run(eval, "[$ENCRYPT('abc')]");
    EXPECT_EQ(host.keyReads, 1);
    run(eval, "[$DECRYPT($ENCRYPT('abc'))]");
    EXPECT_EQ(host.keyReads, 1);

    // The same block enciphered by hand with the host's key.
    tav::CBlowfish cipher;
    cipher.init_from_store(kKey);
    // A leading length byte, then the text, padded with zeros to one eight-byte block; enciphered
    // in CBC mode, it must equal what ENCRYPT returned.
    CHexStore block("03-61-62-63-00-00-00-00", "-");
    cipher.encipher(block.data(), block.size(), tav::CBlowfish::kModeCBC);
    EXPECT_EQ(first.string(), block.string());

    // A new key reaches the cipher when the host asks for it.
    host.key = CHexStore("01-02-03", "-");
    // initCipher reads the host's key again, so the next ENCRYPT of the same text gives other
    // bytes.
    eval.initCipher();
    EXPECT_NE(run(eval, "[$ENCRYPT('abc')]").string(), first.string());
}

// With no key, the first use throws and leaves the cipher unkeyed. Once the host has a key, the
// next call keys it and the SENCRYPT/SDECRYPT round trip gives the text back. With no host at all,
// the message differs.
TEST(CExpEvalBuiltins, RefusesToEncipherWithoutAKey) {
    FakeExpEvalHost host;
    CExpEval eval(&host);
    EXPECT_THROW_TEXT(run(eval, "[$SENCRYPT('abc')]"), "Cannot initialize the cipher.",
                      "No shared key is configured.");
    EXPECT_FALSE(eval.isCipherKeyed());
    host.key = kKey;
    EXPECT_EQ(run(eval, "[$SDECRYPT($SENCRYPT('abc'))]").string(), "abc");
    CExpEval noHost(nullptr);
    EXPECT_THROW_TEXT(run(noHost, "[$ENCRYPT('a')]"), "Cannot initialize the cipher.",
                      "The evaluator has no host to give the shared key.");
}

// 255 bytes is the most the length byte can describe.
TEST(CExpEvalBuiltins, RefusesMoreBytesThanTheLengthByteDescribes) {
    FakeExpEvalHost host;
    host.key = kKey;
    CExpEval eval(&host);
    const std::string bytes255(255, 'x');
    // The 255 bytes survive the round trip whole; 510 is two characters for each of them.
    EXPECT_EQ(run(eval, "[$LEN($STR($DECRYPT($ENCRYPT('" + bytes255 + "')), \"\"))]").string(), "510");
    // The second argument adds one byte, 256 in all, one more than the length byte holds, so
    // ENCRYPT refuses.
    EXPECT_THROW_TEXT(run(eval, "[$ENCRYPT('" + bytes255 + "', 'y')]"),
                      "Failed to execute function $ENCRYPT().",
                      "Cannot encrypt 256 bytes: at most 255 fit the length byte.");
}

// A block whose length byte says 255 while only 7 bytes follow it in the eight-byte block must be
// refused, not read past its end.
TEST(CExpEvalBuiltins, RefusesALengthByteLargerThanWhatFollows) {
    FakeExpEvalHost host;
    host.key = kKey;
    CExpEval eval(&host);
    tav::CBlowfish cipher;
    cipher.init_from_store(kKey);
    CHexStore block("FF-01-02-03-04-05-06-07", "-");
    cipher.encipher(block.data(), block.size(), tav::CBlowfish::kModeCBC);
    // BYTES turns the hex text back into raw bytes, so DECRYPT gets the enciphered block itself.
    EXPECT_THROW_TEXT(run(eval, "[$DECRYPT($BYTES('" + block.string() + "'))]"),
                      "Failed to execute function $DECRYPT().",
                      "Length byte 255 is larger than the 7 deciphered bytes after it.");
}

// Exercises the file format: '#' and ';' lines are skipped, a trailing CR and leading spaces go,
// and the first 'speed' wins over the later 7.
TEST(CExpEvalBuiltins, ReadsValueFiles) {
    FakeExpEvalHost host;
    CExpEval eval(&host);
    TempDir dir;
    const std::string file = dir.write("values", "# speeds\n; other comment\nspeed = 100\r\n a=b=c\n"
                                                 "x = [1, 2]\nspeed = 7\nbare\n<default> = 0\n");
    const std::string call = "[$VALUE('" + file + "', ";
    // A number read from the file comes back typed as an unsigned integer, not as text.
    EXPECT_EQ(run(eval, call + "'speed')]").type().string(), "uinteger");
    EXPECT_EQ(run(eval, call + "'speed')]").string(), "100");
    EXPECT_EQ(run(eval, call + "'a')]").string(), "b");
    EXPECT_EQ(run(eval, call + "'x')]").string(), "2");
    // A name not in the file falls back to the value of the '<default>' line.
    EXPECT_EQ(run(eval, call + "'other')]").string(), "0");
    // 'bare' has no '=', so its value is empty and no type can be taken from it.
    EXPECT_THROW_TEXT(run(eval, call + "'bare')]"), "Cannot interpret variant.",
                      "Type cannot be deduced from an empty value.");

    // Without a '<default>' line, a missing name gives no result at all, and a call with only the
    // file argument is refused for too few arguments.
    const std::string noDefault = dir.write("plain", "speed = 100\n");
    EXPECT_THROW_TEXT(run(eval, "[$VALUE('" + noDefault + "', 'other')]"),
                      "Failed to execute function 'VALUE'.", "Function did not return a result.");
    EXPECT_THROW_TEXT(run(eval, "[$VALUE('" + noDefault + "')]"), "Failed to execute function $VALUE().",
                      "Not enough arguments.");
}

// A file with write permission taken away must still be readable.
TEST(CExpEvalBuiltins, OpensFilesReadOnlyAndTakesNoDirectoryForAFile) {
    FakeExpEvalHost host;
    CExpEval eval(&host);
    TempDir dir;
    const std::string file = dir.write("readonly", "k = 5\n");
    ::chmod(file.c_str(), 0444);
    EXPECT_EQ(run(eval, "[$VALUE('" + file + "', 'k')]").string(), "5");
    // The spaces around the path are trimmed before the check. A directory does not count as an
    // existing file.
    EXPECT_TRUE(run(eval, "[$FILE.EXISTS(' " + file + " ')]").boolean());
    EXPECT_FALSE(run(eval, "[$FILE.EXISTS('" + dir.path() + "')]").boolean());
    // Reading a directory fails with the open error, which names the path.
    EXPECT_THROW_TEXT(run(eval, "[$VALUE('" + dir.path() + "', 'k')]"),
                      "Failed to open file '" + dir.path() + "' when executing function $VALUE().",
                      "Is a directory.");
}

// A pipe without a writer would block an open that waits, and a device can be read without end: both
// are no files to these built-ins.
TEST(CExpEvalBuiltins, TakesNoPipeOrDeviceForAFileAndNeverWaitsOnOne) {
    // Each path is refused without the evaluator blocking on it, both by FILE.EXISTS and by VALUE.
    FakeExpEvalHost host;
    CExpEval eval(&host);
    TempDir dir;
    const std::string pipe = dir.path() + "/pipe";
    // A named pipe with no writer; the test stops at once if it cannot be made.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {pipe, std::string("/dev/zero")}) {
        EXPECT_FALSE(run(eval, "[$FILE.EXISTS('" + path + "')]").boolean()) << path;
        EXPECT_THROW_TEXT(run(eval, "[$VALUE('" + path + "', 'k')]"),
                          "Failed to open file '" + path + "' when executing function $VALUE().",
                          "Not a regular file.");
    }
}

TEST(CExpEvalBuiltins, ReadsValueFilesUpToOneMebibyte) {
    FakeExpEvalHost host;
    CExpEval eval(&host);
    TempDir dir;
    const std::string line = "k = 5\n";
    // 6 bytes of 'k = 5' line, then 1048576 − 6 − 1 '#' characters, then a newline: exactly
    // 1048576 bytes, the largest size allowed.
    std::string content = line + std::string(1024 * 1024 - line.size() - 1, '#') + "\n";
    ASSERT_EQ(content.size(), 1024u * 1024u);
    const std::string largest = dir.write("largest", content);
    EXPECT_EQ(run(eval, "[$VALUE('" + largest + "', 'k')]").string(), "5");
    // One more newline makes 1048577 bytes, which VALUE refuses when reading.
    const std::string larger = dir.write("larger", content + "\n");
    EXPECT_THROW_TEXT(run(eval, "[$VALUE('" + larger + "', 'k')]"),
                      "Failed to read file '" + larger + "' when executing function $VALUE().",
                      "The file is larger than 1048576 bytes.");
}

// PRINT writes arg_num, type and value for each argument, then a blank line, and returns its first
// argument.
TEST(CExpEvalBuiltins, PrintsArgumentsToTheErrorStream) {
    FakeExpEvalHost host;
    CExpEval eval(&host);
    testing::internal::CaptureStderr();
    const CVariant value = run(eval, "[$PRINT(1,'a')]");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "arg_num=1\ntype=uinteger\nvalue=1\narg_num=2\ntype=string\nvalue=a\n\n");
    EXPECT_EQ(value.string(), "1");
    testing::internal::CaptureStderr();
    // With no arguments it writes nothing and returns an unknown value.
    EXPECT_EQ(run(eval, "[$PRINT()]").type().string(), "unknown");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// LOG joins the texts and numbers with nothing between them and leaves '%1' as it is. It logs at
// level 16 under module exp_eval and returns its first argument.
TEST(CExpEvalBuiltins, LogsTheJoinedTextsAtAuditLevel) {
    FakeExpEvalHost host;
    CExpEval eval(&host);
    EXPECT_EQ(run(eval, "[$LOG('a', 1, 'b%1')]").string(), "a");
    ASSERT_EQ(host.lines.size(), 1u);
    EXPECT_EQ(host.lines[0].level, 16);
    EXPECT_EQ(host.lines[0].text, "a1b%1");
    EXPECT_EQ(host.lines[0].module, "exp_eval");
    EXPECT_EQ(host.lines[0].errorCode, 0);
}

TEST(CExpEvalBuiltins, ReadsTheLocalClock) {
    FakeExpEvalHost host;
    CExpEval eval(&host);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Today as one integer, year × 10000 + month × 100 + day; tm_mon counts from 0, hence the +1.
    const long long today = (local.tm_year + 1900) * 10000ll + (local.tm_mon + 1) * 100 + local.tm_mday;
    // Read twice around midnight only on a day change; the year is safe either way.
    EXPECT_EQ(run(eval, "[$YEAR('INTEGER')]").integer(), local.tm_year + 1900);
    EXPECT_EQ(run(eval, "[$YEAR()]").string(), std::to_string(local.tm_year + 1900));
    EXPECT_EQ(run(eval, "[$YEAR()]").type().string(), "string");
    // The tolerance of 100 lets the day change between reading the clock here and inside the
    // evaluator.
    EXPECT_NEAR(static_cast<double>(run(eval, "[$DATE('integer')]").integer()), static_cast<double>(today),
                100);
    // The test expects each '/' in the format to come out as '-'.
    EXPECT_EQ(run(eval, "[$DATE('%Y/%Y')]").string(),
              run(eval, "[$YEAR()]").string() + "-" + run(eval, "[$YEAR()]").string());
    // 'string' gives the same result as no argument.
    EXPECT_EQ(run(eval, "[$DATE('string')]").string(), run(eval, "[$DATE()]").string());
    // TIME.UTC returns a value of type time, not formatted text.
    EXPECT_EQ(run(eval, "[$TIME.UTC()]").type().string(), "time");
    // A result that does not fit the buffer is empty, never undefined bytes.
    EXPECT_EQ(run(eval, "[$DAY('" + std::string(120, 'x') + "')]").string(), "");
}

} // namespace
