// The view lists and pictures of the calculator pages.
#include "enclosure/box_view_list.h"
#include "shell/scripted_dialogs.h"

#include "test_support.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// One shipped view list: its page and language, the file name viewListFileName must give for them,
// and the view names LadeImage1 must read from that file, in file order.
struct ShippedList {
    BoxPage page;
    bool german;
    const char* file;
    QStringList views;
};

// The simulation acts on the line index, so the order is fixed: response, step, excursion,
// then the port air speed (vented) or the radiator's own curves.
const ShippedList kShipped[] = {
    {BoxPage::Sealed, false, "_GES.def", {"Frequency response", "Step response", "Excursion"}},
    {BoxPage::Sealed, true, "_GES_De.def", {"Frequenzgang", "Sprungantwort", "Membranauslenkung"}},
    {BoxPage::Vented,
     false,
     "_BAS.def",
     {"Frequency response", "Step response", "Excursion", "Port air speed"}},
    {BoxPage::Vented,
     true,
     "_BAS_de.def",
     {"Frequenzgang", "Sprungantwort", "Membranauslenkung", "Luftgeschwindigkeit im Kanal"}},
    {BoxPage::Radiator,
     false,
     "_PAS.def",
     {"Frequency response", "Frequency response driver", "Frequency response radiator", "Step response",
      "Excursion driver", "Excursion radiator"}},
    {BoxPage::Radiator,
     true,
     "_PAS_de.def",
     {"Frequenzgang", "Frequenzgang Chassis", "Frequenzgang Passivmembran", "Sprungantwort",
      "Auslenkung Chassis", "Auslenkung Passivmembran"}},
};

TEST(BoxViewList, ShippedListsNameTheViewsInTheirOrder)
{
    // Records every dialog, so each test can prove that no message box was shown.
    ScriptedDialogs dialogs;
    for (const ShippedList& s : kShipped) {
        SCOPED_TRACE(s.file);
        EXPECT_EQ(viewListFileName(s.page, s.german), QString::fromLatin1(s.file));
        // The lists are read from the source tree's data folder, so these expectations follow the
        // shipped files.
        const BoxViewList list = LadeImage1(s.page, s.german, sourcePath("data"), dialogs);
        EXPECT_EQ(list.items, s.views);
        // The selected text is the first view of the list.
        EXPECT_EQ(list.text, s.views.first());
    }
    // The transmission-line page falls back to the single item "n/a" and shows no message.
    const BoxViewList line = LadeImage1(BoxPage::TransmissionLine, true, sourcePath("data"), dialogs);
    EXPECT_EQ(line.items, QStringList{"n/a"});
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST(BoxViewList, MissingEmptyAndForeignFiles)
{
    TestFolder folder;
    ScriptedDialogs dialogs;
    // The folder is empty, so there is no list file: the result is the "n/a" fallback with no
    // picture.
    BoxViewList list = LadeImage1(BoxPage::Vented, false, folder.path(), dialogs);
    EXPECT_EQ(list.items, QStringList{"n/a"});
    EXPECT_EQ(list.text, QStringLiteral("n/a"));
    EXPECT_TRUE(list.picture.isEmpty());

    // A file holding only line breaks yields no views, and so also the fallback.
    folder.write("_BAS.def", "\r\n\r\n");
    EXPECT_EQ(LadeImage1(BoxPage::Vented, false, folder.path(), dialogs).items, QStringList{"n/a"});

    // A list written on Windows: Windows-1252, CR LF, an empty view kept in the middle.
    folder.write("_GES_De.def", "Frequenzgang\r\n\r\nAuslenkung \xfc"
                                "ber alles\r\n\r\n");
    // A picture named ge2.png next to the list becomes the sealed page's picture; only a PNG
    // header is written.
    folder.write("ge2.png", "\x89PNG");
    list = LadeImage1(BoxPage::Sealed, true, folder.path(), dialogs);
    // The trailing empty lines are dropped, but the inner empty one stays as an empty item.
    EXPECT_EQ(list.items, (QStringList{"Frequenzgang", "", "Auslenkung über alles"}));
    EXPECT_EQ(list.picture, folder.file("ge2.png"));

    // Bytes that form valid UTF-8 are decoded as UTF-8, and a bare LF also separates the lines.
    folder.write("_PAS.def", "Gr\xc3\xb6\xc3\x9f"
                             "e\nFrequenz");
    EXPECT_EQ(LadeImage1(BoxPage::Radiator, false, folder.path(), dialogs).items,
              (QStringList{"Größe", "Frequenz"}));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST(BoxViewList, AListThatCannotBeReadIsReported)
{
    TestFolder folder;
    ScriptedDialogs dialogs;
    // A directory takes the list file's name, so the name exists but cannot be read as a file.
    QDir().mkpath(folder.file("_PAS_de.def"));
    const BoxViewList list = LadeImage1(BoxPage::Radiator, true, folder.path(), dialogs);
    EXPECT_EQ(list.items, QStringList{"n/a"});
    // The unreadable list is reported in an error box whose text ends with the list's full path.
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Error: Load combobox items from file! :") +
                                           folder.file("_PAS_de.def")});
    EXPECT_EQ(dialogs.records()[0].kind, ScriptedDialogs::RecordKind::ErrorBox);
}

} // namespace
