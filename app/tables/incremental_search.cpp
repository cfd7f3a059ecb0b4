/*
 * Keeps the state behind a list's incremental search. `fold` (beginFold, addRow for each row in
 * order, endFold) sorts the rows into plain-ASCII rows, searched later in the caller's own
 * strings, and wide rows, whose lowered texts are packed into one string. `search` then calls
 * beginSearch and pushes a step whose bits mark the kept rows. `keeps`, `rows` and `keptCount`
 * read only the last step, and `invalidate` drops all of it.
 */
#include "tables/incremental_search.h"

namespace {

// Steps kept of one typing; past that the widest goes (the rest still nest).
constexpr size_t kMaxSteps = 12;

bool isAscii(QStringView text) {
  for (const QChar c : text) {
    if (c.unicode() >= 0x80) return false;
  }
  return true;
}

char16_t lowerAscii(char16_t c) { return c >= 'A' && c <= 'Z' ? char16_t(c + ('a' - 'A')) : c; }

}  // namespace

bool IncrementalSearch::contains(const QString& text, const QString& loweredQuery) {
  if (loweredQuery.isEmpty()) return true;
  // Plain ASCII on both sides: a case-blind search finds what lowering would.
  if (isAscii(loweredQuery) && isAscii(text)) return containsAsciiBlind(text, loweredQuery);
  return text.toLower().contains(loweredQuery);
}

// The query must already be lower-case ASCII, and only text characters are lowered. For "Ann Lee"
// and "lee", the scan stops where 'L' equals firstUpper, then 'e' and 'e' match, so the result is
// true.
bool IncrementalSearch::containsAsciiBlind(QStringView text, QStringView loweredAscii) {
  const qsizetype n = text.size();
  const qsizetype m = loweredAscii.size();
  if (m == 0) return true;
  if (m > n) return false;
  const char16_t* t = text.utf16();
  const char16_t* q = loweredAscii.utf16();
  const char16_t first = q[0];
  const char16_t firstUpper = first >= 'a' && first <= 'z' ? char16_t(first - ('a' - 'A')) : first;
  for (qsizetype i = 0; i + m <= n; ++i) {
    if (t[i] != first && t[i] != firstUpper) continue;
    qsizetype j = 1;
    while (j < m && lowerAscii(t[i + j]) == q[j]) ++j;
    if (j == m) return true;
  }
  return false;
}

void IncrementalSearch::invalidate() {
  folded_ = false;
  rows_ = 0;
  // Swapping with an empty vector frees the capacity as well as the elements.
  std::vector<std::uint32_t>().swap(wideRows_);
  wide_ = QString();
  std::vector<std::uint32_t>().swap(wideEnds_);
  std::vector<Step>().swap(steps_);
}

void IncrementalSearch::beginFold(int rows) {
  invalidate();
  rows_ = rows;
}

void IncrementalSearch::addRow(int row, const QString* texts) {
  bool ascii = true;
  for (int f = 0; f < fields_ && ascii; ++f) ascii = isAscii(texts[f]);
  if (ascii) return;
  // Rows arrive in ascending order from `fold`, and search's forward-only `wide` cursor relies on
  // that.
  wideRows_.push_back(std::uint32_t(row));
  // Each text on its own, as the rule lowers it.
  for (int f = 0; f < fields_; ++f) {
    wide_ += texts[f].toLower();
    wideEnds_.push_back(std::uint32_t(wide_.size()));
  }
}

void IncrementalSearch::endFold() {
  wideRows_.shrink_to_fit();
  wide_.squeeze();
  wideEnds_.shrink_to_fit();
  folded_ = true;
}

bool IncrementalSearch::wideMatches(size_t wide) const {
  const size_t first = wide * size_t(fields_);
  // Field f of wide row k ends at wideEnds_[k*fields_+f] and starts where the field before it
  // ended. With two fields, wide row 1 spans ends[1] to ends[2], then ends[2] to ends[3].
  std::uint32_t start = first == 0 ? 0 : wideEnds_[first - 1];
  const QStringView all(wide_);
  for (int f = 0; f < fields_; ++f) {
    const std::uint32_t end = wideEnds_[first + size_t(f)];
    if (all.sliced(start, end - start).contains(lowered_)) return true;
    start = end;
  }
  return false;
}

bool IncrementalSearch::beginSearch(const QString& query) {
  lowered_ = query.toLower();
  if (lowered_.isEmpty() || !folded_) {
    steps_.clear();
    return false;
  }
  asciiQuery_ = isAscii(lowered_);
  while (!steps_.empty() && !lowered_.contains(steps_.back().query)) steps_.pop_back();
  return steps_.empty() || steps_.back().query != lowered_;
}

IncrementalSearch::Step& IncrementalSearch::nextStep() {
  if (steps_.size() >= kMaxSteps) steps_.erase(steps_.begin());
  // One bit per row, rounded up to whole words: 100 rows take two words.
  steps_.push_back(Step{lowered_, Bits((size_t(rows_) + 63) / 64, 0)});
  return steps_.back();
}

bool IncrementalSearch::keeps(int row) const {
  if (lowered_.isEmpty()) return true;
  // A non-empty query with no step, because the list was never folded, keeps nothing.
  if (steps_.empty() || row < 0 || row >= rows_) return false;
  return (steps_.back().kept[size_t(row) / 64] >> (size_t(row) % 64)) & 1;
}

std::vector<int> IncrementalSearch::rows() const {
  std::vector<int> kept;
  kept.reserve(keptCount());
  forEachKept([&](int row) { kept.push_back(row); });
  return kept;
}

size_t IncrementalSearch::keptCount() const {
  size_t count = 0;
  if (!steps_.empty()) {
    for (const std::uint64_t w : steps_.back().kept) count += size_t(__builtin_popcountll(w));
  }
  return count;
}
