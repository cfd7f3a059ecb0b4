// A list page's local search: the rows whose lower-cased texts (a few per
// row) contain the lower-cased query, the query not trimmed, in the list's
// order. A list is looked at once (`fold`): rows whose texts are all plain
// ASCII are searched case-blind in the owner's own strings, only the others
// get lower-cased copies. A query that holds the last one looks only at the
// rows the last one kept, and one that goes back to an earlier query of the
// same typing finds its rows again. Widget-free, shared by the list pages.
#pragma once

#include <cstdint>
#include <vector>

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
  // Looks at the searched texts of `rows` rows once; `text(row, field)` gives
  // field `field` (0 to fields - 1) of row `row`.
  template <class Text>
  void fold(int rows, const Text& text);

  // The records of `list` that `query` keeps, in order: the list folded
  // first when it is not (the owner invalidates on a new list).
  // `text(record, field)` gives a record's searched texts.
  template <class Record, class Text>
  std::vector<Record> filter(const std::vector<Record>& list, const QString& query, const Text& text);

  // Runs `query` over the folded rows, whose texts `text(row, field)` gives
  // as they were folded (an empty query keeps every row, and needs no folding).
  template <class Text>
  void search(const QString& query, const Text& text);
  QString loweredQuery() const { return lowered_; }
  bool keepsAll() const { return lowered_.isEmpty(); }
  // Whether the last query keeps `row`.
  bool keeps(int row) const;
  // `visit(row)` for each row the last query keeps, in order (not for an empty query).
  template <class Visit>
  void forEachKept(const Visit& visit) const;
  std::vector<int> rows() const;
  size_t keptCount() const;

 private:
  using Bits = std::vector<std::uint64_t>;
  struct Step {
    QString query;  // lower-cased
    Bits kept;      // one bit a row
  };
  void beginFold(int rows);
  void addRow(int row, const QString* texts);
  void endFold();
  // Drops the steps the new query does not hold; false when nothing is left to run.
  bool beginSearch(const QString& query);
  Step& nextStep();
  bool wideMatches(size_t wide) const;
  static bool containsAsciiBlind(QStringView text, QStringView loweredAscii);
  template <class Visit>
  static void forEachBit(const Bits& bits, const Visit& visit);

  int fields_;
  int rows_ = 0;
  bool folded_ = false;
  // The rows holding any text that is not plain ASCII, in order, and their
  // texts lower-cased one after the other (`wideEnds_`: where each ends,
  // fields_ per such row).
  std::vector<std::uint32_t> wideRows_;
  QString wide_;
  std::vector<std::uint32_t> wideEnds_;

  QString lowered_;
  bool asciiQuery_ = true;
  // The typing so far, each query holding the one before; the last one is the result.
  std::vector<Step> steps_;
};

template <class Text>
void IncrementalSearch::fold(int rows, const Text& text) {
  beginFold(rows);
  std::vector<QString> texts(static_cast<size_t>(fields_));
  for (int row = 0; row < rows; ++row) {
    for (int field = 0; field < fields_; ++field) texts[size_t(field)] = text(row, field);
    addRow(row, texts.data());
  }
  endFold();
}

template <class Visit>
void IncrementalSearch::forEachBit(const Bits& bits, const Visit& visit) {
  for (size_t word = 0; word < bits.size(); ++word) {
    for (std::uint64_t w = bits[word]; w != 0; w &= w - 1) visit(int(word * 64 + size_t(__builtin_ctzll(w))));
  }
}

template <class Visit>
void IncrementalSearch::forEachKept(const Visit& visit) const {
  if (!steps_.empty()) forEachBit(steps_.back().kept, visit);
}

template <class Text>
void IncrementalSearch::search(const QString& query, const Text& text) {
  if (!beginSearch(query)) return;
  const bool narrowing = !steps_.empty();
  Step& next = nextStep();
  const QStringView needle(lowered_);
  size_t wide = 0;  // the first row of wideRows_ not behind the row looked at
  const auto look = [&](int row) {
    while (wide < wideRows_.size() && wideRows_[wide] < std::uint32_t(row)) ++wide;
    bool found = false;
    if (wide < wideRows_.size() && wideRows_[wide] == std::uint32_t(row)) {
      found = wideMatches(wide);
    } else if (asciiQuery_) {
      // Lowering plain ASCII gives plain ASCII: a query that is not cannot be in it.
      for (int field = 0; field < fields_ && !found; ++field) found = containsAsciiBlind(text(row, field), needle);
    }
    if (found) next.kept[size_t(row) / 64] |= std::uint64_t(1) << (size_t(row) % 64);
  };
  if (narrowing) {
    forEachBit(steps_[steps_.size() - 2].kept, look);
  } else {
    for (int row = 0; row < rows_; ++row) look(row);
  }
}

template <class Record, class Text>
std::vector<Record> IncrementalSearch::filter(const std::vector<Record>& list, const QString& query, const Text& text) {
  if (query.isEmpty()) return list;
  const auto rowText = [&](int row, int field) -> decltype(auto) { return text(list[size_t(row)], field); };
  if (!folded_ || size_t(rows_) != list.size()) fold(int(list.size()), rowText);
  search(query, rowText);
  std::vector<Record> kept;
  kept.reserve(keptCount());
  forEachKept([&](int row) { kept.push_back(list[size_t(row)]); });
  return kept;
}
