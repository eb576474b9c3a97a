// The names a script gives checked against a game folder: the words of each check on its row, the
// row shown and counted as creating nothing, the drop report counting such drops as lost, and the
// summary saying when names were not checked.
#include "game/drop_report.h"
#include "game/play_texts.h"
#include "game/script_player.h"
#include "game_data/game_index.h"

#include "support/name_check_cases.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tarvex;
using namespace tarvex::test;

class TestNameChecks : public QObject
{
    Q_OBJECT

    QTemporaryDir m_game;
    QTemporaryDir m_withoutGeneric;
    std::shared_ptr<const game_data::GameIndex> m_index;
    std::shared_ptr<const game_data::GameIndex> m_indexWithoutGeneric;

private slots:
    void initTestCase()
    {
        QVERIFY(writeNameCheckGame(m_game.path()));
        QVERIFY(writeNameCheckGame(m_withoutGeneric.path(), false));
        m_index =
            std::make_shared<const game_data::GameIndex>(game_data::buildGameIndex(m_game.path()));
        m_indexWithoutGeneric = std::make_shared<const game_data::GameIndex>(
            game_data::buildGameIndex(m_withoutGeneric.path()));
        QVERIFY2(m_index->hasGameData(), qPrintable(m_index->unavailable));
    }

    void words_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(nameCheckCases().size()); ++i)
            QTest::newRow(nameCheckCases().at(i).name) << i;
    }

    // Each check's words, and the row counted as one that creates nothing.
    void words()
    {
        QFETCH(int, row);
        const NameCheckCase &check = nameCheckCases().at(row);
        const QString game = check.genericMissing ? m_withoutGeneric.path() : m_game.path();
        const game_data::IndexNames names(check.genericMissing ? m_indexWithoutGeneric : m_index);
        const game::Script script = game::readScript(check.line + "\r\n");
        const game::Play play = game::playScript(script, &names);
        QCOMPARE(play.steps.size(), 1);
        const game::RowTexts texts = game::rowTexts(script, play, play.steps.constFirst());
        if (*check.words)
            QCOMPARE(texts.whatHappens(), nameCheckWords(check, game));
        else
            QVERIFY2(texts.whatHappens().startsWith(QStringLiteral("creates \"")),
                     qPrintable(texts.whatHappens()));
        QCOMPARE(texts.doesNothing, check.createsNothing);
        const game::Summary &summary = play.summary;
        QCOMPARE(summary.commandsDoingNothing + summary.modelsMissing, int(check.createsNothing));
        QVERIFY(summary.namesNotChecked.isEmpty());
    }

    // The report after a drop counts the drops of a preset the game lacks as lost.
    void dropReport()
    {
        QByteArray written = "-1 Create_Object, 1, \"v_nod_cargop\"\r\n";
        const qsizetype dropsAt = written.size();
        for (int i = 0; i < 5; ++i)
            written += "-" + QByteArray::number(200 + i) +
                       " Create_Real_Object, 8, \"CnC_GDI_Humvee\", 1, \"Cargo\"\r\n";
        const game_data::IndexNames names(m_index);
        const game::DropReport report = game::DropReporter(written, dropsAt).report(&names);
        QCOMPARE(report.asked, 5);
        QCOMPARE(report.appear, 0);
        QCOMPARE(report.warning, QStringLiteral("None of the 5 drops will appear: the game has no "
                                                "object preset CnC_GDI_Humvee; did you mean "
                                                "CnC_GDI_Humm-Vee?"));
    }

    // Without game data the summary says once that names were not checked, and why.
    void namesNotChecked()
    {
        QTemporaryDir empty;
        const game_data::IndexNames names(
            std::make_shared<const game_data::GameIndex>(game_data::buildGameIndex(empty.path())));
        const game::Script script =
            game::readScript("-10 Create_Real_Object, 5, \"CnC_GDI_Humvee\"\r\n");
        const game::Play play = game::playScript(script, &names);
        QCOMPARE(play.summary.commandsDoingNothing, 0);
        const QString summary = game::summaryText(play.summary);
        QVERIFY2(summary.endsWith(QStringLiteral("; names were not checked: the game directory %1 "
                                                 "holds no data folder")
                                      .arg(QDir::toNativeSeparators(empty.path()))),
                 qPrintable(summary));
        QCOMPARE(summary.count(QStringLiteral("not checked")), 1);
    }
};

QTEST_GUILESS_MAIN(TestNameChecks)
#include "tst_name_checks.moc"
