#include "shell/language_texts.h"
#include "shell/scripted_dialogs.h"
#include "shell/text_catalog.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

class LanguageTextsTest : public ::testing::Test {
protected:
    bool load(const QByteArray& content)
    {
        const QString file = folder.write("DE.txt", content);
        return texts.load(file, true, dialogs);
    }

    TestFolder folder;
    LanguageTexts texts;
    ScriptedDialogs dialogs;
};

TEST_F(LanguageTextsTest, LooksUpEntriesByBisection)
{
    // Unsorted, mixed case, a duplicate, an entry with underscores, ids whose texts are prefixes
    // of one another (111 against 1110), and a Windows-1252 umlaut.
    ASSERT_TRUE(load("1115_Max. Anzahl der Objekte erreicht! Typ:  \r\n"
                     "1110_zehn\r\n"
                     "111_elf\r\n"
                     "300_Letzte Aktion noch nicht beendet\r\n"
                     "300_LETZTE AKTION NOCH NICHT BEENDET\r\n"
                     "2000_Datei_mit_Unterstrich: a_b\r\n"
                     "303_Programm beenden?\r\n"
                     "500 ohne Unterstrich\r\n"
                     "620_Gr\xFC\xDF"
                     "e\r\n"));
    EXPECT_EQ(texts.text("Max. qty. of objects achieved! Type:  ", 1115),
              "Max. Anzahl der Objekte erreicht! Typ:  ");
    EXPECT_EQ(texts.text("eleven", 111), "elf");
    EXPECT_EQ(texts.text("ten-ten", 1110), "zehn");
    EXPECT_EQ(texts.text("x", 2000), "Datei_mit_Unterstrich: a_b");
    EXPECT_EQ(texts.text("x", 300), "Letzte Aktion noch nicht beendet");
    EXPECT_EQ(texts.text("x", 620), QStringLiteral("Grüße"));
    EXPECT_EQ(*texts.lookup(500), "500 ohne Unterstrich");
    // Ids of 100 or less are no text ids.
    EXPECT_EQ(*texts.lookup(100), "Fehler Text Id");
    EXPECT_EQ(texts.text("English", 42), "Fehler Text Id");
    // Behind the last line: the id's own number, so GetText keeps the English text.
    EXPECT_EQ(*texts.lookup(9999), "9999");
    EXPECT_EQ(texts.text("English", 9999), "English");
    // An id without an entry inside the file gives its number, not a neighbour's text.
    EXPECT_EQ(*texts.lookup(1112), "1112");
    EXPECT_EQ(texts.text("English", 1112), "English");
}

TEST_F(LanguageTextsTest, WithoutAListTheEnglishTextsStay)
{
    EXPECT_FALSE(texts.lookup(303).has_value());
    EXPECT_EQ(texts.text("Quit program?", 303), "Quit program?");
    EXPECT_EQ(texts.text("Below", 50), "Below");
}

TEST_F(LanguageTextsTest, AMissingFileIsReportedAndNothingIsLoaded)
{
    const QString missing = folder.file("EN.txt");
    EXPECT_FALSE(texts.load(missing, true, dialogs));
    EXPECT_EQ(dialogs.texts(), QStringList{"DE Sprachdatei nicht gefunden: " + missing});
    EXPECT_FALSE(texts.isLoaded());
    EXPECT_EQ(texts.text("Quit program?", 303), "Quit program?");
    EXPECT_FALSE(texts.load(QString(), true, dialogs));
    EXPECT_EQ(dialogs.records().size(), 1u); // an empty name fails silently
}

TEST(ShippedGermanTexts, LoadFromTheDataFolder)
{
    ScriptedDialogs dialogs;
    LanguageTexts texts;
    ASSERT_TRUE(texts.load(sourcePath("data/DE.txt"), true, dialogs));
    EXPECT_EQ(texts.text("Quit program?", 303), "Programm beenden?");
}

TEST(TextCatalog, KnowsTheEnglishDefaults)
{
    EXPECT_EQ(englishText(303), "Quit program?");
    EXPECT_TRUE(englishText(99999).isEmpty());
    EXPECT_TRUE(englishText(620).endsWith(' ')); // the trailing blank is part of the text
}

} // namespace
