// CMessageStoreTest.cpp - the message catalogue: loading catalogue files, locales and translation.
#include "standard/CMessageStore.h"

#include "support/ExpectException.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using tav::CMessage;
using tav::CMessageStore;

namespace {

// A record is a run of key=value lines ended by a blank line; lines starting with # are skipped,
// and en_US holds the English text that serves as the lookup key.
const char* const kStatRecord = "# catalogue\n"
                                "id=17\n"
                                "description=a path cannot be examined\n"
                                "en_US=Cannot stat '%1'.\n"
                                "de_DE=Kann '%1' nicht untersuchen.\n"
                                "\n";

class CMessageStoreTest : public ::testing::Test {
protected:
    void load(const std::string& content) {
        // The file is written into the fixture's temporary directory, then execute loads it by
        // directory and file name.
        m_temp.write("messages.txt", content);
        store.execute(m_temp.path(), "messages.txt");
    }

    /// The message "Cannot stat '%1'." with the argument x, translated; gives its id and its text.
    std::pair<int32_t, std::string> translated(const std::string& locale) {
        // The English text is looked up before the argument is filled in, so "x" replaces %1 in
        // whichever text the lookup gives.
        CMessage message("Cannot stat '%1'.");
        message << "x";
        store.translate(message, locale);
        return {message.id(), message.text()};
    }

    tav::test::TempDir m_temp{"cmessagestore"};
    CMessageStore store;
};

using Translation = std::pair<int32_t, std::string>;

} // namespace

TEST_F(CMessageStoreTest, TranslatesIntoAStoredLocale) {
    store.setLocales("de_DE");
    load(kStatRecord);
    EXPECT_EQ(translated("de_DE"), Translation(17, "Kann 'x' nicht untersuchen."));
}

// The locale set is applied while loading, so translations for locales outside it are dropped and
// the English text comes back, though the id is still set.
TEST_F(CMessageStoreTest, LocalesOutsideTheSetAreNotStored) {
    store.setLocales("en_US");
    load(kStatRecord);
    EXPECT_EQ(translated("de_DE"), Translation(17, "Cannot stat 'x'."));
}

TEST_F(CMessageStoreTest, EmptyLocaleSetKeepsOnlyIdentifiers) {
    load(kStatRecord);
    EXPECT_EQ(translated("de_DE"), Translation(17, "Cannot stat 'x'."));
}

TEST_F(CMessageStoreTest, IdAndDescriptionAreNoLocales) {
    // "*" stores every locale and becomes the default; id and description lines are not
    // translations, so asking for them returns the English text.
    store.setLocales("*");
    EXPECT_EQ(store.defaultLocale(), "*");
    load(kStatRecord);
    EXPECT_EQ(translated("*"), Translation(17, "Cannot stat 'x'."));
    EXPECT_EQ(translated("description"), Translation(17, "Cannot stat 'x'."));
    EXPECT_EQ(translated("id"), Translation(17, "Cannot stat 'x'."));
    EXPECT_EQ(translated("de_DE"), Translation(17, "Kann 'x' nicht untersuchen."));
}

TEST_F(CMessageStoreTest, RecordWithoutIdGivesMinusOne) {
    store.setLocales("*");
    // Lines ending in \r\n are read too, and a record without an id line gives the message id -1.
    load("en_US=Cannot stat '%1'.\r\nfr_FR=Impossible d'examiner '%1'.\r\n");
    EXPECT_EQ(translated("fr_FR"), Translation(-1, "Impossible d'examiner 'x'."));
}

TEST_F(CMessageStoreTest, LaterRecordWithTheSameTextWins) {
    store.setLocales("*");
    // The second record with the same English text replaces the first entirely: its id 18 wins and
    // the German text is gone with it.
    load(std::string(kStatRecord) + "id=18\nen_US=Cannot stat '%1'.\n");
    EXPECT_EQ(translated("de_DE"), Translation(18, "Cannot stat 'x'."));
}

TEST_F(CMessageStoreTest, LookupIsCaseSensitive) {
    load(kStatRecord);
    // A text that matches no record in exact case is left as it is, and its id set earlier is
    // reset to -1.
    CMessage message("cannot stat '%1'.");
    message.setId(5);
    store.translate(message, "de_DE");
    EXPECT_EQ(message.id(), -1);
    EXPECT_EQ(message.format(), "cannot stat '%1'.");
}

TEST_F(CMessageStoreTest, TranslatesBareTexts) {
    store.setLocales("de_DE");
    load(kStatRecord);
    std::string text = "Cannot stat '%1'.";
    // The bare-text form swaps the text in place, placeholders included; an unknown text stays
    // unchanged.
    store.translate(text, "de_DE");
    EXPECT_EQ(text, "Kann '%1' nicht untersuchen.");
    std::string unknown = "Unknown.";
    store.translate(unknown, "de_DE");
    EXPECT_EQ(unknown, "Unknown.");
}

TEST_F(CMessageStoreTest, RecordWithoutEnglishTextFailsWithItsLine) {
    store.setLocales("*");
    const std::string file = std::string(kStatRecord) + "id=3\nde_DE=Nur Deutsch.\n\nen_US=Later.\n";
    tav::CException e = tav::test::catchException([&] { load(file); });
    EXPECT_EQ(e.message().text(), "Invalid record at line 9 in message locale file.");
    EXPECT_EQ(e.reason().text(), "Missing key 'en_US'.");
    EXPECT_EQ(e.origin(), "CMessageStore::_processRecord");
    EXPECT_EQ(translated("de_DE"), Translation(17, "Kann 'x' nicht untersuchen."));
    std::string later = "Later.";
    store.translate(later, "en_US");
    EXPECT_EQ(later, "Later.");
}

TEST_F(CMessageStoreTest, IdThatIsNoNumberFails) {
    // An id must read as a number; otherwise loading fails with the number reader's message.
    tav::CException e = tav::test::catchException([&] { load("id=seventeen\nen_US=Cannot stat '%1'.\n"); });
    EXPECT_EQ(e.message().text(), "Cannot deserialize number 'seventeen' from text.");
}

TEST(CMessageStore, SetLocalesAddsTrimmedPiecesAndTakesTheFirstAsDefault) {
    CMessageStore store;
    EXPECT_EQ(store.defaultLocale(), "en_US");
    store.setLocales("");
    EXPECT_TRUE(store.locales().empty());
    EXPECT_EQ(store.defaultLocale(), "en_US");

    // Each piece is trimmed of blanks and tabs and added to the set, and the first piece becomes
    // the default; a trailing comma adds nothing here.
    store.setLocales(" de_DE\t, fr_FR ,");
    EXPECT_EQ(store.locales(), (std::set<std::string>{"de_DE", "fr_FR"}));
    EXPECT_EQ(store.defaultLocale(), "de_DE");

    // The set grows rather than being replaced, and two commas in a row add the empty locale.
    store.setLocales("it_IT,,");
    EXPECT_EQ(store.locales(), (std::set<std::string>{"", "de_DE", "fr_FR", "it_IT"}));
    EXPECT_EQ(store.defaultLocale(), "it_IT");
}
