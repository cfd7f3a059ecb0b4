#include "tables/incremental_search.h"

#include <string_view>

namespace {

// Steps kept of one typing; past that the widest goes (the rest still nest).
constexpr size_t kMaxSteps = 12;

bool isAscii(QStringView text) {
  for (const QChar c : text) {
    if (c.unicode() >= 0x80) return false;
  }
  return true;
}

}  // namespace

bool IncrementalSearch::contains(const QString& text, const QString& loweredQuery) {
  if (loweredQuery.isEmpty()) return true;
  // Plain ASCII on both sides: a case-blind search finds what lowering would.
  if (isAscii(loweredQuery) && isAscii(text)) return text.contains(loweredQuery, Qt::CaseInsensitive);
  return text.toLower().contains(loweredQuery);
}

void IncrementalSearch::invalidate() {
  folded_ = false;
  rows_ = 0;
  narrow_ = QByteArray();
  wide_ = QString();
  std::vector<std::uint32_t>().swap(starts_);
  std::vector<std::uint32_t>().swap(ends_);
  std::vector<char>().swap(isWide_);
  std::vector<char>().swap(kept_);
  steps_.clear();
}

void IncrementalSearch::beginFold(int rows) {
  invalidate();
  rows_ = rows;
  starts_.reserve(size_t(rows));
  ends_.reserve(size_t(rows) * size_t(fields_));
  isWide_.reserve(size_t(rows));
  rowTexts_.reserve(size_t(fields_));
}

void IncrementalSearch::addText(const QString& text) {
  rowTexts_.push_back(text);
  if (rowWide_) return;
  const qsizetype from = rowNarrow_.size();
  rowNarrow_.resize(from + text.size());
  char* out = rowNarrow_.data() + from;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u >= 0x80) {
      rowWide_ = true;
      return;
    }
    *out++ = char(u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u);
  }
}

void IncrementalSearch::endRow() {
  isWide_.push_back(rowWide_);
  if (rowWide_) {
    starts_.push_back(std::uint32_t(wide_.size()));
    // Each text on its own, as the rule lowers it.
    for (const QString& text : rowTexts_) {
      wide_ += text.toLower();
      ends_.push_back(std::uint32_t(wide_.size()));
    }
  } else {
    starts_.push_back(std::uint32_t(narrow_.size()));
    std::uint32_t end = std::uint32_t(narrow_.size());
    for (const QString& text : rowTexts_) ends_.push_back(end += std::uint32_t(text.size()));
    narrow_ += rowNarrow_;
  }
  rowTexts_.clear();
  rowNarrow_.clear();
  rowWide_ = false;
}

bool IncrementalSearch::rowMatches(int row, const QString& query, const QByteArray& narrow) const {
  const size_t first = size_t(row) * size_t(fields_);
  std::uint32_t start = starts_[size_t(row)];
  if (isWide_[size_t(row)]) {
    const QStringView all(wide_);
    for (int f = 0; f < fields_; ++f) {
      const std::uint32_t end = ends_[first + size_t(f)];
      if (all.sliced(start, end - start).contains(query)) return true;
      start = end;
    }
    return false;
  }
  // Folded ASCII texts hold no other character than ASCII.
  if (narrow.isNull()) return false;
  const std::string_view all(narrow_.constData(), size_t(narrow_.size()));
  const std::string_view needle(narrow.constData(), size_t(narrow.size()));
  for (int f = 0; f < fields_; ++f) {
    const std::uint32_t end = ends_[first + size_t(f)];
    if (all.substr(start, end - start).find(needle) != std::string_view::npos) return true;
    start = end;
  }
  return false;
}

void IncrementalSearch::search(const QString& query) {
  lowered_ = query.toLower();
  if (lowered_.isEmpty() || !folded_) {
    steps_.clear();
    return;
  }
  while (!steps_.empty() && !lowered_.contains(steps_.back().query)) steps_.pop_back();
  if (steps_.empty() || steps_.back().query != lowered_) {
    const QByteArray narrow = isAscii(lowered_) ? lowered_.toLatin1() : QByteArray();
    Step next{lowered_, {}};
    if (steps_.empty()) {
      for (int row = 0; row < rows_; ++row) {
        if (rowMatches(row, lowered_, narrow)) next.rows.push_back(row);
      }
    } else {
      for (const int row : steps_.back().rows) {
        if (rowMatches(row, lowered_, narrow)) next.rows.push_back(row);
      }
    }
    if (steps_.size() >= kMaxSteps) steps_.erase(steps_.begin());
    steps_.push_back(std::move(next));
  }
  kept_.assign(size_t(rows_), 0);
  for (const int row : steps_.back().rows) kept_[size_t(row)] = 1;
}

const std::vector<int>& IncrementalSearch::rows() const {
  static const std::vector<int> none;
  return steps_.empty() ? none : steps_.back().rows;
}
