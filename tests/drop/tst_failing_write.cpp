// Writes that fail half way, as on a full disk: the old file must stay byte for byte, and the
// message must name the file. On Linux a lowered RLIMIT_FSIZE makes every write past a few bytes
// fail, which is what a full disk does to the program.
#include "drop/custom_drop.h"
#include "drop/settings_file.h"
#include "drop/standard_drop.h"
#include "drop/vehicle_attach_drop.h"
#include "game_directory.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QTest>

using namespace tarvex::drop;
using tarvex::test::GameDirectory;
#ifdef Q_OS_LINUX
using tarvex::test::FileSizeLimit;
#endif

namespace {

enum class Writer
{
    Replace,
    Append,
    Custom,
    VehicleAttach,
    Settings,
};

#ifdef Q_OS_LINUX
// Runs the writer; returns its message and the path of the file it writes.
QString runWriter(Writer writer, const GameDirectory &game, QString *path)
{
    *path = game.scriptPath();
    switch (writer) {
    case Writer::Replace:
    case Writer::Append: {
        StandardDropInput input;
        input.gameDirectory = game.path();
        input.qualifyingOptions = {1};
        input.append = writer == Writer::Append;
        input.planeType = QStringLiteral("Normal Cargo Plane");
        input.countText = QStringLiteral("3");
        DropState state;
        state.singleDropFlag = QStringLiteral("false");
        return runStandardDrop(input, state).errorString;
    }
    case Writer::Custom: {
        CustomDropInput input;
        input.gameDirectory = game.path();
        input.item = QStringLiteral("CnC_GDI_Humm-Vee");
        return runCustomDrop(input).errorString;
    }
    case Writer::VehicleAttach:
        return runVehicleAttachDrop({game.path(), QStringLiteral("CnC_Nod_Buggy"),
                                     QStringLiteral("Nod_Turret_MP"), QStringLiteral("turret")})
            .errorString;
    case Writer::Settings: {
        const SettingsOutcome outcome =
            saveSettings(game.path(), QStringLiteral("D:\\Games\\Westwood\\Renegade\\New"));
        *path = outcome.path;
        return outcome.errorString;
    }
    }
    return {};
}
#endif

} // namespace

Q_DECLARE_METATYPE(Writer)

class TestFailingWrite : public QObject
{
    Q_OBJECT

private slots:
    void oldFileStays_data()
    {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<QByteArray>("old");

        // Each old file fits under the limit below; what the writer writes does not.
        const QByteArray script = "-1  Create_Object,      1, \"V_NOD_cargop_sm\"\r\n"
                                  "-180    Attach_To_Bone,     3, -1, \"cargo\"\r\n";
        // clang-format off
        QTest::newRow("replace")        << Writer::Replace       << script;
        QTest::newRow("append")         << Writer::Append        << script;
        QTest::newRow("custom drop")    << Writer::Custom        << script;
        QTest::newRow("vehicle attach") << Writer::VehicleAttach << script;
        QTest::newRow("settings save")  << Writer::Settings      << QByteArray("diravail=yes\r\nD:\\Old\r\n");
        // clang-format on
    }

    void oldFileStays()
    {
#ifndef Q_OS_LINUX
        QSKIP("Needs RLIMIT_FSIZE to make writes fail.");
#else
        QFETCH(Writer, writer);
        QFETCH(QByteArray, old);

        GameDirectory game;
        const QString file = writer == Writer::Settings
                                 ? QDir(game.path()).filePath(QStringLiteral("cnc_tarvex.cfg"))
                                 : game.scriptPath();
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(old) == old.size());
        }

        QString error;
        QString path;
        {
            // A little more than the old file: the first bytes of the new one are written, the rest
            // fails, as on a disk that fills up during the write.
            const FileSizeLimit limit(rlim_t(old.size() + 16));
            QVERIFY(limit.active());
            error = runWriter(writer, game, &path);
        }
        QCOMPARE(path, file);
        QVERIFY2(error.contains(QDir::toNativeSeparators(file)), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("too large"), Qt::CaseInsensitive),
                 qPrintable(error));
        if (writer != Writer::Settings)
            QVERIFY2(error.endsWith(QStringLiteral("; nothing was written.")), qPrintable(error));
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QCOMPARE(in.readAll(), old);
        // No temporary file is left beside it.
        QCOMPARE(QFileInfo(file).dir().entryList(QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(file).fileName()});
#endif
    }
};

QTEST_GUILESS_MAIN(TestFailingWrite)
#include "tst_failing_write.moc"
