// The custom drop's item field and the vehicle attach's item boxes complete the presets of the
// game the Filepath field names, in any letter case, once the game's index has been read.
#include "game_data/game_folder_fixture.h"
#include "main_window_testing.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>

namespace tarvex::test {

namespace {

constexpr int CustomDropEntry = 6;
constexpr int VehicleAttachEntry = 8;
constexpr int FilepathEntry = 10;

bool writeGame(const QString &game)
{
    return writeGameFile(
        game, QStringLiteral("data/Always.dat"),
        writeMix({{"objects.ddb", writeDefinitionDatabase({
                                      {VehicleChunk, 82080001, "CnC_GDI_Humm-Vee", 8, {}, {}},
                                      {SoldierChunk, 82030001, "CnC_Nod_Minigunner_0", 8, {}, {}},
                                      {BuildingChunk, 491530001, "CnC_GDI_Barracks", 5, {}, {}},
                                  })}}));
}

// Names the game directory in the Filepath field.
void setGameDirectory(Editor &editor, const QString &directory)
{
    editor.select(FilepathEntry);
    editor.find<QLineEdit>("Text1")->setText(directory);
}

// A game directory that holds no game data.
bool makeEmptyGame(const QString &game)
{
    return QDir(game).mkpath("data");
}

// The field's line edit: the custom drop's Text2, or a combo's.
QLineEdit *lineOf(QWidget *field)
{
    if (auto *combo = qobject_cast<QComboBox *>(field))
        return combo->lineEdit();
    return qobject_cast<QLineEdit *>(field);
}

// What the field's completer offers for the text typed so far.
QStringList offered(QLineEdit *line)
{
    QStringList names;
    QCompleter *completer = line->completer();
    if (!completer)
        return names;
    QAbstractItemModel *model = completer->completionModel();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data().toString();
    return names;
}

} // namespace

class TestPresetCompletion : public QObject
{
    Q_OBJECT

private slots:
    void completesGamePresets_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");
        // clang-format off
        QTest::newRow("custom item, lower-case prefix")  << CustomDropEntry    << "Text2"  << "cnc_gdi_h" << QStringList{"CnC_GDI_Humm-Vee"};
        QTest::newRow("custom item, upper-case part")    << CustomDropEntry    << "Text2"  << "MINIGUN"   << QStringList{"CnC_Nod_Minigunner_0"};
        QTest::newRow("custom item, no building")        << CustomDropEntry    << "Text2"  << "cnc_gdi"   << QStringList{"CnC_GDI_Humm-Vee"};
        QTest::newRow("main item, lower-case prefix")    << VehicleAttachEntry << "Combo3" << "cnc_gdi_h" << QStringList{"CnC_GDI_Humm-Vee"};
        QTest::newRow("attached item, lower-case part")  << VehicleAttachEntry << "Combo4" << "cnc_"      << QStringList{"CnC_GDI_Humm-Vee", "CnC_Nod_Minigunner_0"};
        // clang-format on
    }

    void completesGamePresets()
    {
        QFETCH(int, entry);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        QTemporaryDir game;
        QVERIFY(writeGame(game.path()));
        Editor editor;
        setGameDirectory(editor, game.path());
        editor.window->show();
        editor.select(entry);
        QLineEdit *line = lineOf(editor.find<QWidget>(field));
        QVERIFY(line);
        // The index is read on another thread once the directory has settled.
        QTRY_VERIFY_WITH_TIMEOUT(line->completer(), 20000);
        line->setFocus();
        QTest::keyClicks(line, typed);
        QCOMPARE(offered(line), names);
        QTRY_VERIFY(line->completer()->popup()->isVisible());
    }

    // Without game data the fields complete nothing, as they never did.
    void nothingWithoutGameData()
    {
        QTemporaryDir game;
        QVERIFY(makeEmptyGame(game.path()));
        Editor editor;
        setGameDirectory(editor, game.path());
        editor.select(CustomDropEntry);
        editor.select(VehicleAttachEntry);
        // Long enough for the settled directory to be read.
        QTest::qWait(1500);
        QVERIFY(!editor.find<QLineEdit>("Text2")->completer());
        QVERIFY(!editor.find<QComboBox>("Combo3")->completer());
        QVERIFY(!editor.find<QComboBox>("Combo4")->completer());
    }

    // A directory changed to a game is read: its presets complete from then on.
    void directoryChangedToGame()
    {
        QTemporaryDir game;
        QVERIFY(makeEmptyGame(game.path()));
        Editor editor;
        setGameDirectory(editor, game.path());
        editor.select(CustomDropEntry);
        QTest::qWait(1000);
        QVERIFY(!editor.find<QLineEdit>("Text2")->completer());
        QTemporaryDir other;
        QVERIFY(writeGame(other.path()));
        editor.find<QLineEdit>("Text1")->setText(other.path());
        QTRY_VERIFY_WITH_TIMEOUT(editor.find<QLineEdit>("Text2")->completer(), 20000);
    }
};

} // namespace tarvex::test

TARVEX_GUI_TEST_MAIN(tarvex::test::TestPresetCompletion)
#include "tst_preset_completion.moc"
