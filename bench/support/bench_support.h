// What the page benchmarks share: the baseline they are measured against (a
// plain QTableView over a QAbstractTableModel and a QSortFilterProxyModel
// holding the same records), settling and painting a window, medians,
// resident memory, the child process each memory figure is taken in, and
// rounds timed in turns against the baseline.
#pragma once

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "widgets/animated_fade_in.h"

namespace bench {

// The records as plain text columns; `cell` gives a record's text in a
// column (a `RowCell` also gets the row, for columns that number the rows).
template <class Record>
class PlainTableModel : public QAbstractTableModel {
 public:
  using Cell = std::function<QString(const Record&, int column)>;
  using RowCell = std::function<QString(const Record&, int row, int column)>;
  PlainTableModel(int columns, Cell cell) : columns_(columns), cell_(std::move(cell)) {}
  PlainTableModel(int columns, RowCell cell) : columns_(columns), rowCell_(std::move(cell)) {}

  // By value, as a model fed by a holder that keeps its own list.
  void setRecords(std::vector<Record> records) {
    beginResetModel();
    records_ = std::move(records);
    endResetModel();
  }
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(records_.size()); }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns_; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return {};
    const Record& record = records_[size_t(index.row())];
    return cell_ ? cell_(record, index.column()) : rowCell_(record, index.row(), index.column());
  }

 private:
  int columns_;
  Cell cell_;
  RowCell rowCell_;
  std::vector<Record> records_;
};

// Keeps the rows whose first `searched` columns contain the typed text in
// any letter case, as the pages' searches do.
class PlainSearchProxy : public QSortFilterProxyModel {
 public:
  explicit PlainSearchProxy(int searched) : searched_(searched) {}
  void setNeedle(const QString& needle) {
    needle_ = needle;
    invalidateFilter();
  }

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    for (int column = 0; column < searched_; ++column) {
      if (sourceModel()->index(row, column, parent).data().toString().contains(needle_, Qt::CaseInsensitive)) {
        return true;
      }
    }
    return false;
  }

 private:
  int searched_;
  QString needle_;
};

// A search field over the table, in a window of its own.
template <class Record>
struct Baseline {
  QWidget window;
  QLineEdit* search;
  QTableView* view;
  PlainTableModel<Record> model;
  PlainSearchProxy proxy;

  template <class Cell>
  Baseline(int columns, int searched, Cell cell, QSize size = {1300, 900})
      : model(columns, std::move(cell)), proxy(searched) {
    auto* column = new QVBoxLayout(&window);
    search = new QLineEdit(&window);
    view = new QTableView(&window);
    column->addWidget(search);
    column->addWidget(view, 1);
    proxy.setSourceModel(&model);
    view->setModel(&proxy);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setStretchLastSection(true);
    QObject::connect(search, &QLineEdit::textEdited, &proxy, [this](const QString& text) { proxy.setNeedle(text); });
    window.resize(size);
  }
};

// Lets the posted work run as the event loop would (layouts, and deletions
// asked for meanwhile), then paints the whole window.
inline void settleAndPaint(QWidget& window) {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  window.repaint();
}

// Settles `window` once every section fading in has come to rest: while a
// section fades, its content is drawn through an offscreen picture of its
// size, which a memory figure would otherwise count or not by the moment.
inline void settleFades(QWidget& window) {
  const auto resting = [&window] {
    const auto fades = window.findChildren<AnimatedFadeIn*>();
    return std::all_of(fades.begin(), fades.end(), [](const AnimatedFadeIn* f) { return f->progress() >= 1.0; });
  };
  if (!QTest::qWaitFor(resting, 10000)) std::fprintf(stderr, "a section did not come to rest\n");
  settleAndPaint(window);
}

inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

inline long residentKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  }
  return 0;
}

// The application's own faces, so text is measured as it is drawn in use.
inline void registerFonts(const QString& folder) {
  QDirIterator files(folder, {QStringLiteral("*.ttf")});
  while (files.hasNext()) QFontDatabase::addApplicationFont(files.next());
}

// This program run again as `--memory which [more...]`; the last line it prints (kB).
inline long childMemory(const QString& which, const QStringList& more = {}) {
  QProcess child;
  child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--memory"), which} + more);
  child.waitForFinished(120000);
  return child.readAllStandardOutput().trimmed().split('\n').last().trimmed().toLong();
}

// `--records N` taken out of `args`, so the other arguments keep their places;
// `fallback` without it.
inline int takeRecords(QStringList& args, int fallback) {
  const qsizetype at = args.indexOf(QStringLiteral("--records"));
  if (at < 0 || at + 1 >= args.size()) return fallback;
  const int records = std::max(1, args[at + 1].toInt());
  args.remove(at, 2);
  return records;
}

inline QStringList recordsArgs(int records) { return {QStringLiteral("--records"), QString::number(records)}; }

inline double ratio(double page, double base) { return base > 0 ? page / base : 0; }

inline void reportTimes(const char* what, const char* measure, double page, double base) {
  std::printf("%-6s %-24s page %8.2f ms   baseline %8.2f ms   ratio %.2f\n", what, measure, page, base,
              ratio(page, base));
}

inline void reportMemory(const char* what, long pageKb, long baseKb) {
  std::printf("%-6s %-24s page %8ld kB   baseline %8ld kB   ratio %.2f\n", what, "resident memory added:", pageKb,
              baseKb, ratio(double(pageKb), double(baseKb)));
}

// One measured window and the search field typed into.
struct Side {
  QWidget& window;
  QLineEdit* search;
};

struct Timings {
  std::vector<double> state, key;
};

// `rounds` rounds, each from an empty list: `a` and `b` in turn arrive, then
// `keystrokes` are typed, the page and the baseline one after the other at
// every step so both see the same load on the machine. The page's holder is
// handed its list made before the clock starts, as after a fetch
// (`publish(std::vector<Record>)`); the baseline's model copies it within
// (`feed(const std::vector<Record>&)`), as a model fed by a holder does.
template <class Record, class Publish, class Feed>
void timeInTurns(int rounds, const std::vector<Record>& a, const std::vector<Record>& b, const QString& keystrokes,
                 Side page, const Publish& publish, Timings& pageTimes, Side base, const Feed& feed,
                 Timings& baseTimes) {
  QElapsedTimer clock;
  for (int round = 0; round < rounds; ++round) {
    // An empty list first, so every round fills its rows afresh.
    publish(std::vector<Record>());
    settleAndPaint(page.window);
    feed(std::vector<Record>());
    settleAndPaint(base.window);
    const std::vector<Record>& list = round % 2 ? b : a;

    std::vector<Record> fetched = list;
    clock.start();
    publish(std::move(fetched));
    settleAndPaint(page.window);
    pageTimes.state.push_back(clock.nsecsElapsed() / 1e6);

    clock.start();
    feed(list);
    settleAndPaint(base.window);
    baseTimes.state.push_back(clock.nsecsElapsed() / 1e6);

    for (QChar c : keystrokes) {
      for (auto [side, times] : {std::pair<Side*, Timings*>{&page, &pageTimes}, {&base, &baseTimes}}) {
        clock.start();
        QTest::keyClick(side->search, c.toLatin1());
        settleAndPaint(side->window);
        times->key.push_back(clock.nsecsElapsed() / 1e6);
      }
    }
    for (Side* side : {&page, &base}) {
      side->search->clear();
      emit side->search->textEdited(QString());
    }
    settleAndPaint(page.window);
    settleAndPaint(base.window);
  }
}

}  // namespace bench
