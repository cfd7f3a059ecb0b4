// A list page's local search: the rows whose lower-cased texts (a few per
// row) contain the lower-cased query, the query not trimmed, in the list's
// order. The texts are lower-cased once per list (`fold`); a query that holds
// the last one looks only at the rows the last one kept, and one that goes
// back to an earlier query of the same typing finds its rows again.
// Widget-free, shared by the list pages.
#pragma once

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringView>

class IncrementalSearch {
 public:
  explicit IncrementalSearch(int fields) : fields_(fields) {}

  // The rule itself, for one text: `text` lower-cased contains `loweredQuery`.
  static bool contains(const QString& text, const QString& loweredQuery);

  // A new list: nothing is kept of the last one until it is folded.
  void invalidate();
  bool isFolded() const { return folded_; }
  // Lower-cases the searched texts of `rows` rows once; `text(row, field)`
  // gives field `field` (0 to fields - 1) of row `row`.
  template <class Text>
  void fold(int rows, const Text& text);

  // The records of `list` that `query` keeps, in order: the list folded
  // first when it is not (the owner invalidates on a new list).
  // `text(record, field)` gives a record's searched texts.
  template <class Record, class Text>
  std::vector<Record> filter(const std::vector<Record>& list, const QString& query, const Text& text);

  // Runs `query` over the folded rows (an empty query keeps every row, and
  // needs no folding).
  void search(const QString& query);
  QString loweredQuery() const { return lowered_; }
  bool keepsAll() const { return lowered_.isEmpty(); }
  // The kept rows in order, for a query that is not empty.
  const std::vector<int>& rows() const;
  bool keeps(int row) const { return lowered_.isEmpty() || (size_t(row) < kept_.size() && kept_[size_t(row)]); }

 private:
  struct Step {
    QString query;          // lower-cased
    std::vector<int> rows;  // the rows it keeps
  };
  void beginFold(int rows);
  void addText(const QString& text);
  void endRow();
  bool rowMatches(int row, const QString& query, const QByteArray& narrow) const;

  int fields_;
  int rows_ = 0;
  bool folded_ = false;
  // The folded texts: rows whose folded texts are all ASCII as bytes in
  // `narrow_`, the others in `wide_`. `starts_` gives each row's first
  // character, `ends_` the end of each of its texts (fields_ per row).
  QByteArray narrow_;
  QString wide_;
  std::vector<std::uint32_t> starts_;
  std::vector<std::uint32_t> ends_;
  std::vector<char> isWide_;
  // The row being folded: its texts, and their ASCII folding while they are ASCII.
  std::vector<QString> rowTexts_;
  QByteArray rowNarrow_;
  bool rowWide_ = false;

  QString lowered_;
  // The typing so far, each query holding the one before.
  std::vector<Step> steps_;
  std::vector<char> kept_;
};

template <class Text>
void IncrementalSearch::fold(int rows, const Text& text) {
  beginFold(rows);
  for (int row = 0; row < rows; ++row) {
    for (int field = 0; field < fields_; ++field) addText(text(row, field));
    endRow();
  }
  folded_ = true;
}

template <class Record, class Text>
std::vector<Record> IncrementalSearch::filter(const std::vector<Record>& list, const QString& query, const Text& text) {
  if (query.isEmpty()) return list;
  if (!folded_ || size_t(rows_) != list.size()) {
    fold(int(list.size()), [&](int row, int field) -> decltype(auto) { return text(list[size_t(row)], field); });
  }
  search(query);
  std::vector<Record> kept;
  kept.reserve(rows().size());
  for (const int row : rows()) kept.push_back(list[size_t(row)]);
  return kept;
}
