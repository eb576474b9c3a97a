// Undo and redo of a drop at the file level: the script before and after, what counts as a change
// since, and what undo and redo write.
#include "drop/drop_undo.h"
#include "drop/script_file.h"
#include "game_directory.h"

#include <QFile>
#include <QTest>

using namespace tarvex::drop;
using tarvex::test::GameDirectory;

namespace {

// What happens to the script between the drop and its undo.
enum class Edit
{
    None,
    SameBytes,        // written again with the same bytes: only the time stamp changes
    LineAdded,        // a line added at the end by hand
    FirstLineChanged, // the first line changed by hand
    Removed,
};

// Writes as the drops do: a replace writes the bytes, an append adds them to the script.
QString drop(DropUndo::Kind kind, const QString &path, const QByteArray &bytes)
{
    if (kind == DropUndo::Kind::Replace)
        return writeScript(path, bytes);
    QFile old(path);
    if (!old.open(QIODevice::ReadOnly))
        return old.errorString();
    return writeScript(path, old, old.size(), bytes);
}

void edit(Edit how, const GameDirectory &game)
{
    const QByteArray now = game.script();
    switch (how) {
    case Edit::None:
        break;
    case Edit::SameBytes:
        QFile::remove(game.scriptPath());
        game.setScript(now);
        break;
    case Edit::LineAdded:
        game.setScript(now + "-400 a line typed by hand\r\n");
        break;
    case Edit::FirstLineChanged:
        game.setScript("-2" + now.mid(2));
        break;
    case Edit::Removed:
        QFile::remove(game.scriptPath());
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(DropUndo::Kind)
Q_DECLARE_METATYPE(Edit)

class TestDropUndo : public QObject
{
    Q_OBJECT

private slots:
    void undoAndRedo_data()
    {
        QTest::addColumn<DropUndo::Kind>("kind");
        QTest::addColumn<bool>("existed");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("written"); // a replace's script, an append's added lines
        QTest::addColumn<Edit>("edit");          // after the drop
        QTest::addColumn<bool>("unchanged");
        QTest::addColumn<bool>("undoWorks");

        const auto Replace = DropUndo::Kind::Replace;
        const auto Append = DropUndo::Kind::Append;
        const QByteArray old = "-1  a hand-written script\r\n-9  with two lines";
        const QByteArray dropped = "-1  Create_Object,      1, \"V_NOD_cargop_sm\"\r\n";
        // clang-format off
        QTest::newRow("replace")                        << Replace << true  << old << dropped << Edit::None             << true  << true;
        QTest::newRow("replace creates the script")     << Replace << false << QByteArray() << dropped << Edit::None    << true  << true;
        QTest::newRow("replace an empty script")        << Replace << true  << QByteArray() << dropped << Edit::None    << true  << true;
        QTest::newRow("append")                         << Append  << true  << old << QByteArray("\r\n-20 Create_Real_Object\r\n") << Edit::None << true << true;
        QTest::newRow("same bytes written again")       << Replace << true  << old << dropped << Edit::SameBytes        << true  << true;
        QTest::newRow("replace, then a hand edit")      << Replace << true  << old << dropped << Edit::LineAdded        << false << true;
        QTest::newRow("replace, then removed")          << Replace << true  << old << dropped << Edit::Removed          << false << true;
        QTest::newRow("created, then removed")          << Replace << false << QByteArray() << dropped << Edit::Removed << false << true;
        QTest::newRow("append, then a line added")      << Append  << true  << old << dropped << Edit::LineAdded        << false << true;
        QTest::newRow("append, then first line edited") << Append  << true  << old << dropped << Edit::FirstLineChanged << false << false;
        QTest::newRow("append, then removed")           << Append  << true  << old << dropped << Edit::Removed          << false << false;
        // clang-format on
    }

    // Undo puts back the bytes before the drop, redo the drop's, and undo again the bytes before.
    void undoAndRedo()
    {
        QFETCH(DropUndo::Kind, kind);
        QFETCH(bool, existed);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, written);
        QFETCH(Edit, edit);
        QFETCH(bool, unchanged);
        QFETCH(bool, undoWorks);

        GameDirectory game;
        const QString path = game.scriptPath();
        if (existed)
            game.setScript(before);
        DropUndo step = DropUndo::before(path, kind, 1 << 20);
        QCOMPARE(drop(kind, path, written), QString());
        const QByteArray after = game.script();
        QVERIFY(step.recordAfter());
        QVERIFY(step.canUndo());
        QCOMPARE(step.heldBytes(),
                 kind == DropUndo::Kind::Replace ? before.size() + after.size() : written.size());
        QVERIFY(step.unchanged());

        ::edit(edit, game);
        const bool edited = game.hasScript();
        const QByteArray editedBytes = game.script();
        QCOMPARE(step.unchanged(), unchanged);

        const QString undoError = step.undo();
        if (!undoWorks) {
            QVERIFY2(undoError.contains(QDir::toNativeSeparators(path)), qPrintable(undoError));
            QVERIFY(step.isDone());
            QCOMPARE(game.hasScript(), edited);
            QCOMPARE(game.script(), editedBytes);
            return;
        }
        QCOMPARE(undoError, QString());
        QVERIFY(!step.isDone());
        QCOMPARE(game.hasScript(), existed);
        QCOMPARE(game.script(), before);
        QVERIFY(step.unchanged());

        QCOMPARE(step.redo(), QString());
        QVERIFY(step.isDone());
        QCOMPARE(game.script(), after);
        QVERIFY(step.unchanged());

        QCOMPARE(step.undo(), QString());
        QCOMPARE(game.hasScript(), existed);
        QCOMPARE(game.script(), before);
    }

    // After an undo, the script changed by hand: redo notices, and writes the drop all the same; a
    // replace's undo then puts back the script before the drop, an append's cuts back to the edit.
    void redoOverAChange_data()
    {
        QTest::addColumn<DropUndo::Kind>("kind");
        QTest::addColumn<QByteArray>("afterRedo"); // the hand-edited script is "-5  by hand\r\n"
        QTest::addColumn<QByteArray>("afterUndo"); // undone once more
        // clang-format off
        QTest::newRow("replace") << DropUndo::Kind::Replace << QByteArray("-7  dropped\r\n")               << QByteArray("-1  old\r\n");
        QTest::newRow("append")  << DropUndo::Kind::Append  << QByteArray("-5  by hand\r\n-7  dropped\r\n") << QByteArray("-5  by hand\r\n");
        // clang-format on
    }

    void redoOverAChange()
    {
        QFETCH(DropUndo::Kind, kind);
        QFETCH(QByteArray, afterRedo);
        QFETCH(QByteArray, afterUndo);
        GameDirectory game;
        game.setScript("-1  old\r\n");
        DropUndo step = DropUndo::before(game.scriptPath(), kind, 1 << 20);
        QCOMPARE(drop(kind, game.scriptPath(), "-7  dropped\r\n"), QString());
        QVERIFY(step.recordAfter());
        QCOMPARE(step.undo(), QString());
        game.setScript("-5  by hand\r\n");
        QVERIFY(!step.unchanged());
        QCOMPARE(step.redo(), QString());
        QCOMPARE(game.script(), afterRedo);
        // What the redo left is what undo now expects.
        QVERIFY(step.unchanged());
        QCOMPARE(step.undo(), QString());
        QCOMPARE(game.script(), afterUndo);
    }

    // An old script larger than the limit is not kept: the step cannot be undone, and says so.
    void oldScriptTooLargeToKeep()
    {
        GameDirectory game;
        const QByteArray old(4096, 'x');
        game.setScript(old);
        DropUndo step = DropUndo::before(game.scriptPath(), DropUndo::Kind::Replace, 4095);
        QCOMPARE(writeScript(game.scriptPath(), "-1  new\r\n"), QString());
        QVERIFY(step.recordAfter());
        QVERIFY(!step.canUndo());
        QCOMPARE(step.heldBytes(), 0);
        const QString error = step.undo();
        QVERIFY2(error.contains(QDir::toNativeSeparators(game.scriptPath())), qPrintable(error));
        QCOMPARE(game.script(), QByteArray("-1  new\r\n"));
    }

    // Released bytes are gone, and so is the undo.
    void release()
    {
        GameDirectory game;
        game.setScript("-1  old\r\n");
        DropUndo step = DropUndo::before(game.scriptPath(), DropUndo::Kind::Replace, 1 << 20);
        QCOMPARE(writeScript(game.scriptPath(), "-1  new\r\n"), QString());
        QVERIFY(step.recordAfter());
        step.release();
        QVERIFY(!step.canUndo());
        QCOMPARE(step.heldBytes(), 0);
        QVERIFY(!step.undo().isEmpty());
        QCOMPARE(game.script(), QByteArray("-1  new\r\n"));
    }

    // An append that added nothing leaves nothing to undo.
    void nothingAppended()
    {
        GameDirectory game;
        game.setScript("-1  old\r\n");
        DropUndo step = DropUndo::before(game.scriptPath(), DropUndo::Kind::Append, 1 << 20);
        QVERIFY(!step.recordAfter());
    }
};

QTEST_GUILESS_MAIN(TestDropUndo)
#include "tst_drop_undo.moc"
