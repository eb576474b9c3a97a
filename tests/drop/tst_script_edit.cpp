// Edits of a script where it stands: the bytes each edit leaves, each refusal with its message and
// the script left as it was, and the undo of an edit.
#include "drop/drop_undo.h"
#include "drop/script_edit.h"
#include "drop/script_file.h"
#include "files/atomic_save.h"
#include "game/code_page.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvex::drop;

namespace {

// A script of three commands, each line a different kind of command.
const QByteArray Three = "-10 Create_Object, 1, \"v_plane\"\r\n"
                         "-20 Create_Real_Object, 8, \"CnC_A\", 1, \"Cargo\"\r\n"
                         "-30 Destroy_Object, 1\r\n";

// What one row asks for, without the script it applies to; Script::request() turns it into an
// EditRequest. Lines count from 1. The meaning of frame depends on kind: for SetFrame it is the
// frame the lines move to, for Shift a signed number of frames added to the time a line already
// has. Deletes and renames leave it 0, and name matters to a rename alone.
struct Edit
{
    EditKind kind = EditKind::Delete;
    QList<int> lines;
    qint64 frame = 0;
    QString name;
};

Edit deleting(QList<int> lines)
{
    return {EditKind::Delete, std::move(lines), 0, {}};
}

Edit settingFrame(QList<int> lines, qint64 frame)
{
    return {EditKind::SetFrame, std::move(lines), frame, {}};
}

Edit shifting(QList<int> lines, qint64 frames)
{
    return {EditKind::Shift, std::move(lines), frames, {}};
}

// Takes a single line because a rename may change no more than one; the refusal row with two lines
// builds its Edit by hand.
Edit renaming(int line, const QString &name)
{
    return {EditKind::Rename, {line}, 0, name};
}

// The script file one row works on, in a temporary directory that is removed together with the
// object. The tests create it inside the test function, so each row starts with its own and
// nothing written by one row reaches the next.
class Script
{
public:
    Script() : m_path(m_dir.path() + QStringLiteral("/cnc_c130drop.txt")) {}

    const QString &path() const { return m_path; }

    // Read afresh from disk at each call, so a comparison sees what the edit really left there. A
    // file that cannot be opened gives empty bytes, the same value as an empty script.
    QByteArray bytes() const
    {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The checks in here return from this helper and not from the test that called it: a failed
    // write marks the test as failed, but its remaining lines still run. The file is closed, and
    // so flushed, when the function ends, before runEdit() reads it.
    void set(const QByteArray &bytes) const
    {
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    // The request of the edit on the script as it was shown with these bytes.
    EditRequest request(const Edit &edit, const QByteArray &shown) const
    {
        EditRequest request;
        request.path = m_path;
        // Taken from the bytes passed in and not from the file, so a test can claim to have shown
        // one text while the disk holds another. changedSinceShown() depends on this.
        request.shown = stateOfBytes(shown);
        request.kind = edit.kind;
        request.lines = edit.lines;
        request.frame = edit.frame;
        request.name = edit.name;
        return request;
    }

private:
    // Must stay declared before m_path: members are initialized in the order of their declaration,
    // and the constructor builds m_path from m_dir.path().
    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace

// Lets QTest carry an Edit as a data column, for addColumn<Edit>() and QFETCH(Edit, edit). It has
// to stand outside any namespace.
Q_DECLARE_METATYPE(Edit)

class TestScriptEdit : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this after each row, also when a check has failed and left the test early. The
    // hook set by changedSinceShown() captures that function's local variables by reference, so it
    // must not outlive the row.
    void cleanup() { tarvex::files::setBeforeCommitHook({}); }

    // Rows for edits(). The before column serves as the file on disk and also as the state shown,
    // so no row here trips the check for a changed script.
    void edits_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QString>("written"); // {script}: the script's path

        // clang-format off
        QTest::newRow("delete the first line")  << Three << deleting({1}) << QByteArray("-20 Create_Real_Object, 8, \"CnC_A\", 1, \"Cargo\"\r\n-30 Destroy_Object, 1\r\n") << "Deleted 1 line (1) of {script}.";
        QTest::newRow("delete a middle line")   << Three << deleting({2}) << QByteArray("-10 Create_Object, 1, \"v_plane\"\r\n-30 Destroy_Object, 1\r\n") << "Deleted 1 line (2) of {script}.";
        QTest::newRow("delete the last line")   << Three << deleting({3}) << QByteArray("-10 Create_Object, 1, \"v_plane\"\r\n-20 Create_Real_Object, 8, \"CnC_A\", 1, \"Cargo\"\r\n") << "Deleted 1 line (3) of {script}.";
        QTest::newRow("delete lines apart")     << Three << deleting({3, 1, 3}) << QByteArray("-20 Create_Real_Object, 8, \"CnC_A\", 1, \"Cargo\"\r\n") << "Deleted 2 lines (1 and 3) of {script}.";
        QTest::newRow("delete every line")      << Three << deleting({1, 2, 3}) << QByteArray("") << "Deleted 3 lines (1 to 3) of {script}.";
        QTest::newRow("line feeds only")        << QByteArray("-1 Destroy_Object, 1\n-2 Destroy_Object, 2\n-3 Destroy_Object, 3\n") << deleting({2}) << QByteArray("-1 Destroy_Object, 1\n-3 Destroy_Object, 3\n") << "Deleted 1 line (2) of {script}.";
        QTest::newRow("no last line end")       << QByteArray("-1 Destroy_Object, 1\r\n-2 Destroy_Object, 2") << deleting({2}) << QByteArray("-1 Destroy_Object, 1\r\n") << "Deleted 1 line (2) of {script}.";
        QTest::newRow("retime, no last line end") << QByteArray("-1 Destroy_Object, 1\r\n-2 Destroy_Object, 2") << settingFrame({2}, 5) << QByteArray("-1 Destroy_Object, 1\r\n-5 Destroy_Object, 2") << "Set 1 line (2) of {script} to frame 5.";
        // Only line feeds end a line for the game: carriage returns alone leave one line.
        QTest::newRow("carriage returns only")  << QByteArray("-1 Destroy_Object, 1\r-2 Destroy_Object, 2\r") << settingFrame({1}, 7) << QByteArray("-7 Destroy_Object, 1\r-2 Destroy_Object, 2\r") << "Set 1 line (1) of {script} to frame 7.";
        QTest::newRow("mixed line ends")        << QByteArray("-1 Destroy_Object, 1\n-2 Destroy_Object, 2\r\n-3 Destroy_Object, 3\r-4 x\n-5 Destroy_Object, 5") << deleting({2, 4}) << QByteArray("-1 Destroy_Object, 1\n-3 Destroy_Object, 3\r-4 x\n") << "Deleted 2 lines (2 and 4) of {script}.";
        QTest::newRow("comments and blanks kept") << QByteArray("; the plane\r\n\r\n  \t\r\n-1 Destroy_Object, 1 ; gone\r\n;-2 Destroy_Object, 2\r\n") << deleting({4}) << QByteArray("; the plane\r\n\r\n  \t\r\n;-2 Destroy_Object, 2\r\n") << "Deleted 1 line (4) of {script}.";
        // Only the digits of the time change. The leading blanks, the tab, the double blank and
        // the trailing comment must come back byte for byte.
        QTest::newRow("retime keeps the rest")  << QByteArray("; a\r\n  -10\tCreate_Real_Object,  8, \"CnC_A\"  ; note\r\n") << settingFrame({2}, 240) << QByteArray("; a\r\n  -240\tCreate_Real_Object,  8, \"CnC_A\"  ; note\r\n") << "Set 1 line (2) of {script} to frame 240.";
        // A time without a minus sign is in seconds. Setting a frame replaces it with the frame
        // notation, minus sign included.
        QTest::newRow("retime a time in seconds") << QByteArray("6.5 Destroy_Object, 1\r\n") << settingFrame({1}, 240) << QByteArray("-240 Destroy_Object, 1\r\n") << "Set 1 line (1) of {script} to frame 240.";
        QTest::newRow("retime several lines")   << Three << settingFrame({1, 2}, 40) << QByteArray("-40 Create_Object, 1, \"v_plane\"\r\n-40 Create_Real_Object, 8, \"CnC_A\", 1, \"Cargo\"\r\n-30 Destroy_Object, 1\r\n") << "Set 2 lines (1 to 2) of {script} to frame 40.";
        QTest::newRow("shift later")            << Three << shifting({2, 3}, 30) << QByteArray("-10 Create_Object, 1, \"v_plane\"\r\n-50 Create_Real_Object, 8, \"CnC_A\", 1, \"Cargo\"\r\n-60 Destroy_Object, 1\r\n") << "Shifted 2 lines (2 to 3) of {script} by 30 frames.";
        // A time in seconds is converted before the shift: 1 second is 30 frames, and 30 - 5 gives
        // frame 25, written as -25.
        QTest::newRow("shift a time in seconds earlier") << QByteArray("1 Destroy_Object, 1\n") << shifting({1}, -5) << QByteArray("-25 Destroy_Object, 1\n") << "Shifted 1 line (1) of {script} by -5 frames.";
        // Shifting needs only the time of a line, so a command the program does not know is moved
        // too. The message also switches to the singular "frame".
        QTest::newRow("shift an unknown command") << QByteArray("-3 Drop_Object, 1\n") << shifting({1}, 1) << QByteArray("-4 Drop_Object, 1\n") << "Shifted 1 line (1) of {script} by 1 frame.";
        QTest::newRow("rename keeps quotes and spacing") << QByteArray("-20  Create_Real_Object ,  8 ,  \"CnC_A\" , 1\r\n") << renaming(1, "CnC_GDI_Orca") << QByteArray("-20  Create_Real_Object ,  8 ,  \"CnC_GDI_Orca\" , 1\r\n") << "Renamed \"CnC_A\" to \"CnC_GDI_Orca\" in line 1 of {script}.";
        QTest::newRow("rename a model")         << Three << renaming(1, "v_gdi_hcraft") << QByteArray("-10 Create_Object, 1, \"v_gdi_hcraft\"\r\n-20 Create_Real_Object, 8, \"CnC_A\", 1, \"Cargo\"\r\n-30 Destroy_Object, 1\r\n") << "Renamed \"v_plane\" to \"v_gdi_hcraft\" in line 1 of {script}.";
        QTest::newRow("rename a script")        << QByteArray("-196 Attach_Script, 8, \"M00_SSM_DLS\", \"5\"\n") << renaming(1, "M01_Hunt") << QByteArray("-196 Attach_Script, 8, \"M01_Hunt\", \"5\"\n") << "Renamed \"M00_SSM_DLS\" to \"M01_Hunt\" in line 1 of {script}.";
        QTest::newRow("rename, no quotes")      << QByteArray("-1 Create_Object,1,v_plane\n") << renaming(1, "v_other") << QByteArray("-1 Create_Object,1,v_other\n") << "Renamed \"v_plane\" to \"v_other\" in line 1 of {script}.";
        // A bare name stays bare as long as it can. With a blank in it, or a comma as in the next
        // row, the edit adds the quotes itself, because the name would otherwise not stand as one
        // argument.
        QTest::newRow("rename, blank needs quotes") << QByteArray("-1 Create_Object,1,v_plane\n") << renaming(1, "Nod Buggy") << QByteArray("-1 Create_Object,1,\"Nod Buggy\"\n") << "Renamed \"v_plane\" to \"Nod Buggy\" in line 1 of {script}.";
        QTest::newRow("rename, comma needs quotes") << QByteArray("-1 Create_Object,1,v_plane\n") << renaming(1, "a,b") << QByteArray("-1 Create_Object,1,\"a,b\"\n") << "Renamed \"v_plane\" to \"a,b\" in line 1 of {script}.";
        // The name goes to disk in the game's code page, where é is the single byte E9, and not as
        // the two UTF-8 bytes C3 A9 this source spells it with. The message keeps it as Unicode
        // text.
        QTest::newRow("rename in the code page") << QByteArray("-1 Create_Object, 1, \"a\"\n") << renaming(1, QString::fromUtf8("Caf\xc3\xa9")) << QByteArray("-1 Create_Object, 1, \"Caf\xe9\"\n") << QString::fromUtf8("Renamed \"a\" to \"Caf\xc3\xa9\" in line 1 of {script}.");
        // clang-format on
    }

    // The edit writes exactly these bytes and says what it changed.
    void edits()
    {
        QFETCH(QByteArray, before);
        QFETCH(Edit, edit);
        QFETCH(QByteArray, after);
        QFETCH(QString, written);

        const Script script;
        script.set(before);
        const EditOutcome outcome = runEdit(script.request(edit, before));
        QCOMPARE(outcome.errorString, QString());
        QCOMPARE(script.bytes(), after);
        // The directory is known only at run time, so the rows hold {script} in its place.
        // Messages show paths with the separators of the system, hence the conversion.
        QCOMPARE(outcome.written,
                 QString(written).replace("{script}", QDir::toNativeSeparators(script.path())));
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QString>("error"); // {script}: the script's path

        const QString tooLong = QString(190, u'x');
        // clang-format off
        QTest::newRow("no such line")        << Three << deleting({2, 4}) << "{script} has no line 4 (it has 3 lines); nothing was written.";
        QTest::newRow("no line given")       << Three << deleting({}) << "No line is given to edit; nothing was written.";
        QTest::newRow("line zero")           << Three << deleting({0}) << "{script} has no line 0 (it has 3 lines); nothing was written.";
        QTest::newRow("a comment")           << QByteArray("; a\r\n-1 Destroy_Object, 1\r\n") << deleting({1}) << "Line 1 of {script} is no command line (it is blank, a comment or a time alone); nothing was written.";
        QTest::newRow("a blank line")        << QByteArray("-1 Destroy_Object, 1\r\n \r\n") << settingFrame({2}, 9) << "Line 2 of {script} is no command line (it is blank, a comment or a time alone); nothing was written.";
        QTest::newRow("a time alone")        << QByteArray("-1\r\n") << shifting({1}, 9) << "Line 1 of {script} is no command line (it is blank, a comment or a time alone); nothing was written.";
        // The length is given because the text holds a NUL byte, at which QByteArray would
        // otherwise stop copying. It is 21 + 4 + 21 = 46 bytes; a change to the text needs a new
        // count.
        QTest::newRow("after the reading ends") << QByteArray("-1 Destroy_Object, 1\n\0 x\n-2 Destroy_Object, 2\n", 46) << deleting({3}) << "Line 3 of {script} is never read: the game stops reading at line 2, which begins with a NUL byte; nothing was written.";
        QTest::newRow("frame zero")          << Three << settingFrame({1}, 0) << "Line 1 of {script} would play at frame 0, before frame 1, when the plane and the bought vehicle do not exist yet; nothing was written.";
        QTest::newRow("frame too late")      << Three << settingFrame({1}, 32768) << "Line 1 of {script} would play at frame 32768, beyond the last frame a script can name (32767); nothing was written.";
        QTest::newRow("shifted too late")    << Three << shifting({1, 3}, 32740) << "Line 3 of {script} would play at frame 32770, beyond the last frame a script can name (32767); nothing was written.";
        // The lower limit holds for the result of the shift: 20 - 20 is frame 0, one below the
        // first frame allowed.
        QTest::newRow("shifted too early")   << Three << shifting({2}, -20) << "Line 2 of {script} would play at frame 0, before frame 1, when the plane and the bought vehicle do not exist yet; nothing was written.";
        QTest::newRow("rename two lines")    << Three << Edit{EditKind::Rename, {1, 2}, 0, "x"} << "A rename changes one line at a time; nothing was written.";
        QTest::newRow("rename to nothing")   << Three << renaming(2, "") << "The new name is empty; give the preset, model or script name. Nothing was written.";
        QTest::newRow("rename with a quote") << Three << renaming(2, "a\"b") << "The new name holds a double quote (U+0022), which the game misreads in a script line; nothing was written.";
        QTest::newRow("rename with a tab")   << Three << renaming(2, "a\tb") << "The new name holds a tab (U+0009), which the game misreads in a script line; nothing was written.";
        // The code page is asked for at run time, so the expected message does not tie the test to
        // one name. The three UTF-8 bytes are the one character U+4E2D.
        QTest::newRow("rename outside the code page") << Three << renaming(2, QString::fromUtf8("\xe4\xb8\xad")) << QString::fromUtf8("The new name holds \"\xe4\xb8\xad\" (U+4E2D), a character the game's code page (%1) cannot hold; nothing was written.").arg(tarvex::game::codePageName());
        QTest::newRow("rename too long")     << Three << renaming(2, tooLong) << "The new name makes a script line 231 bytes long, but the game reads only the first 199 bytes of a line; nothing was written.";
        QTest::newRow("rename, no name")     << Three << renaming(3, "x") << "Line 3 of {script} (Destroy_Object) names no preset, model or script to rename; nothing was written.";
        // clang-format on
    }

    // Each refusal names what is wrong and where, and writes nothing.
    void refusals()
    {
        QFETCH(QByteArray, before);
        QFETCH(Edit, edit);
        QFETCH(QString, error);

        const Script script;
        script.set(before);
        const EditOutcome outcome = runEdit(script.request(edit, before));
        QCOMPARE(outcome.errorString,
                 QString(error).replace("{script}", QDir::toNativeSeparators(script.path())));
        // The flag is kept for a script that differs from the one shown. A refusal caused by the
        // edit itself must leave it false.
        QVERIFY(!outcome.changedSinceShown);
        QCOMPARE(script.bytes(), before);
        // The script must be the one file in the directory, so a refused edit may not leave a
        // temporary file beside it.
        QVERIFY(QDir(QFileInfo(script.path()).path()).entryList(QDir::Files) ==
                QStringList{"cnc_c130drop.txt"});
    }

    void changedSinceShown_data()
    {
        QTest::addColumn<bool>("atCommit"); // changed while the edit writes, not before
        QTest::addColumn<QByteArray>("changed");
        QTest::addColumn<bool>("hashOnly"); // the state shown holds no quick digest
        // A change that also alters the size, in contrast to sameSize below.
        const QByteArray longer = Three + "-40 Destroy_Object, 8\r\n";
        // One byte other, the size the same: only the bytes tell.
        const QByteArray sameSize = QByteArray(Three).replace("CnC_A", "CnC_B");
        QTest::newRow("before the edit") << false << longer << false;
        QTest::newRow("before the commit") << true << longer << false;
        QTest::newRow("same size, before the edit") << false << sameSize << false;
        // Without the quick digest the edit has to notice the single changed byte by the rest of
        // the state shown. The size cannot help, as it is the same.
        QTest::newRow("same size, shown by its hash") << false << sameSize << true;
        QTest::newRow("same size, before the commit") << true << sameSize << false;
    }

    // A script changed since it was shown is left as it is now, and the window shows it again.
    void changedSinceShown()
    {
        QFETCH(bool, atCommit);
        QFETCH(QByteArray, changed);
        QFETCH(bool, hashOnly);
        const Script script;
        script.set(Three);
        // The hook runs inside runEdit(), just before the new file is put in place, so the script
        // changes after the edit has already read it. The other rows change it before runEdit() is
        // called.
        if (atCommit)
            tarvex::files::setBeforeCommitHook([&](const QString &) { script.set(changed); });
        else
            script.set(changed);
        EditRequest request = script.request(deleting({1}), Three);
        if (hashOnly)
            request.shown.quickDigest.reset();
        const EditOutcome outcome = runEdit(request);
        QCOMPARE(outcome.errorString,
                 QStringLiteral("%1 changed since it was shown; it is shown again now, and "
                                "nothing was written.")
                     .arg(QDir::toNativeSeparators(script.path())));
        QVERIFY(outcome.changedSinceShown);
        // Neither the edited text nor the text shown may come back: the newer change wins.
        QCOMPARE(script.bytes(), changed);
    }

    void undo_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QString>("stepName");
        // clang-format off
        QTest::newRow("delete") << deleting({2, 4}) << "Delete of 2 lines";
        QTest::newRow("retime") << settingFrame({2, 3, 4}, 240) << "Retime of 3 lines to frame 240";
        QTest::newRow("shift")  << shifting({3}, 30) << "Shift of 1 line by 30 frames";
        QTest::newRow("rename") << renaming(3, "CnC_B") << "Rename in line 3";
        // clang-format on
    }

    // Undo puts back the exact bytes, redo the edit's; a change made since is asked about.
    void undo()
    {
        QFETCH(Edit, edit);
        QFETCH(QString, stepName);

        const Script script;
        // Cutting the last two bytes removes the final CR LF. Together with the bare line feed
        // after the comment, this gives mixed line ends and an open last line, which an undo that
        // rebuilt the lines could not restore exactly.
        const QByteArray before = "; kept\n" + Three.left(Three.size() - 2);
        script.set(before);
        EditRequest request = script.request(edit, before);
        // The edit hands back a change to undo only on request. The other tests leave this field
        // at its default; here outcome.change.noted has to be true further down.
        request.keepForUndo = 1 << 20;
        const EditOutcome outcome = runEdit(request);
        QCOMPARE(outcome.errorString, QString());
        QCOMPARE(outcome.stepName, stepName);
        const QByteArray after = script.bytes();
        // Guards the checks that follow: if the edit had changed nothing, undo and redo would
        // compare equal without doing anything.
        QVERIFY(after != before);
        QVERIFY(outcome.change.noted);

        DropUndo step = DropUndo::fromChange(script.path(), outcome.change);
        QVERIFY(step.canUndo());
        QVERIFY(step.undoLocked().ok());
        QCOMPARE(script.bytes(), before);
        QVERIFY(step.redoLocked().ok());
        QCOMPARE(script.bytes(), after);

        // The step has just been redone, so it expects to find the edit's bytes on disk. One more
        // line makes the file differ from them.
        const QByteArray byHand = after + "\n-50 Destroy_Object, 1";
        script.set(byHand);
        const DropUndo::Written refused = step.undoLocked();
        QVERIFY(refused.changed);
        QCOMPARE(script.bytes(), byHand);
        // Handing back the state found in the refusal confirms the undo over exactly that state.
        // It then restores the bytes from before the edit, and the line added by hand is gone too.
        QVERIFY(step.undoLocked(refused.found).ok());
        QCOMPARE(script.bytes(), before);
    }
};

// Supplies main() with a core application and no GUI, so the tests need no display. The moc
// include after it is needed because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestScriptEdit)
#include "tst_script_edit.moc"
