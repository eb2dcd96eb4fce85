#include "about.h"

#include <QMessageBox>
#include <QStringList>
#include <QWidget>
#include <string>

#include "tables/tablesources.h"
#include "text/nobreak.h"
#include "windowtext.h"

namespace velkaro {

QString AboutText(Language language) {
  QStringList lines = {
      QStringLiteral("Velkaro " VELKARO_VERSION),
      QtText("about.summary", language),
      QString(),
      QtText("about.licence", language),
      QString(),
      QtText("about.sources", language),
  };
  const auto tables = DocumentsOfTables();
  for (const auto& table : tables) {
    QStringList documents;
    for (const std::string& document : table.documents)
      documents << QString::fromStdString(document);
    lines << QString::fromStdString(table.fileName) + ": " + documents.join(", ");
  }
  if (tables.empty()) lines << QtText("about.noSources", language);
  lines << QtText("about.beyondTables", language);
  // The box wraps a long line: a standard stays with its edition ("ISO
  // 2306:1972") and a number with its unit, as in the tooltips.
  for (QString& line : lines) line = QString::fromStdString(KeptTogether(line.toStdString()));
  return lines.join('\n');
}

void ShowAbout(QWidget* parent, Language language) {
  QMessageBox box(QMessageBox::NoIcon, QtText("About", language), AboutText(language),
                  QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.setIconPixmap(parent->windowIcon().pixmap(48));
  box.exec();
}

}  // namespace velkaro
