// "O programie" from the values' context menu: the version, the licence,
// and the standards of the tables as they are in the program's folder.

#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QtTest>

#include "formdriver.h"
#include "ioerror.h"
#include "main.h"
#include "tables/tableset.h"
#include "windowfixture.h"

using velkaro::DataFolder;
using velkaro::ErrorBoxWatcher;

class AboutTest : public velkaro::FormDriver {
  Q_OBJECT

 private:
  // Opens the menu of a value as the user does, and picks "O programie";
  // gives the text of the box it opened (the watcher closes it).
  QString ShownAbout() {
    auto* label = Find<QLabel>("Label6");
    QTimer::singleShot(50, [] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      for (QAction* action : menu->actions())
        if (action->text() == QString::fromUtf8("O programie")) action->trigger();
      menu->close();
    });
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, {5, 5}, label->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(label, &menuEvent);
    if (!QTest::qWaitFor([this] { return !m_errors->shown().empty(); }, 5000)) return {};
    const auto& box = m_errors->shown().back();
    if (box.title != QString::fromUtf8("O programie")) return "the box was " + box.title;
    return box.text;
  }

 private slots:
  // The folder holds the tables' sources as well.
  void init() {
    FormDriver::init();
    QFile::copy(QStringLiteral(VELKARO_RUNTIME_DIR "/zrodla.txt"), m_data->path("zrodla.txt"));
  }

  void namesTheVersionTheLicenceAndTheStandards() {
    Start();
    // Read with its no-break spaces as the spaces they are.
    const QString text = ShownAbout().replace(QChar(0xA0), ' ');
    QVERIFY2(text.startsWith("Velkaro " VELKARO_VERSION "\n"), qPrintable(text));
    QVERIFY2(text.contains("Licencja MIT"), qPrintable(text));
    // The standards as data/*.csv name them.
    QVERIFY2(text.contains("metryczne.dan: ISO 261"), qPrintable(text));
    QVERIFY2(text.contains(QRegularExpression("gw_zewn.dan: .*ISO 3508:1976, ISO 4755:1983")),
             qPrintable(text));
    QVERIFY2(text.contains(QRegularExpression("gw_wewn.dan: .*DIN 76-1")), qPrintable(text));
    QVERIFY2(text.contains(QString::fromUtf8("powyżej 6 mm")), qPrintable(text));
    QCOMPARE(m_errors->shown().size(), std::size_t(1));
    // The values are still the user's to copy, beside it in the menu.
    QCOMPARE(Find<QLabel>("Label5")->actions().front()->text(), QString("Kopiuj wyniki"));
  }

  // The box wraps its lines where they are long: a standard's name stays
  // with its number and edition, a number with its unit, as in the tooltips.
  void keepsAStandardWithItsEditionOnOneLine() {
    Start();
    const QString text = ShownAbout();
    QVERIFY2(text.contains(QString::fromUtf8("ISO\u00a02306:1972")), qPrintable(text));
    QVERIFY2(text.contains(QString::fromUtf8("DIN\u00a076-1")), qPrintable(text));
    QVERIFY2(text.contains(QString::fromUtf8("6\u00a0mm")), qPrintable(text));
    QVERIFY2(!text.contains(QRegularExpression("(ISO|DIN|EN|GB/T) ")), qPrintable(text));
  }

  void namesNoStandardOfATableOfTheUsersOwn() {
    QByteArray table = m_data->read("gw_zewn.dan");
    table[table.size() - 1] = char(table.back() ^ 1);
    m_data->write("gw_zewn.dan", table);
    Start();
    const QString text = ShownAbout().replace(QChar(0xA0), ' ');
    QVERIFY2(text.contains("metryczne.dan: ISO 261"), qPrintable(text));
    QVERIFY2(!text.contains("gw_zewn.dan"), qPrintable(text));
    m_data->remove("zrodla.txt");
    m_form.reset();
    Start();
    const QString without = ShownAbout();
    QVERIFY2(without.contains(QString::fromUtf8("nie są znane")), qPrintable(without));
  }

  // While the set is replaced, the box could name one set's standards for
  // another's tables: the error box says why instead.
  void namesNoStandardWhileTheSetIsReplaced() {
    Start();
    m_data->write(velkaro::kSetBeingReplacedName.data(), "");
    ShownAbout();
    QCOMPARE(m_errors->texts(), QString(velkaro::kSetBeingReplacedMessage.data()) + ".");
  }
};

QTEST_MAIN(AboutTest)
#include "about_test.moc"
