// Seeded random texts and random typing into a search field, for tests that
// compare a page's incremental search with a plain full filter: letters in
// both cases, spaces and digits, and characters whose lower case is not a
// plain shift (accents, sharp s, dotted capital I, the kelvin sign, final
// sigma, a titlecase digraph, a character outside the basic plane).
#pragma once

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace random_typing {

inline const QStringList& alphabet(bool ascii) {
  static const QStringList plain = {"a", "A", "b", "B", "m", "M", "i", "I", "k", "K", "s", "S", " ", "4", "-"};
  static const QStringList wide =
      plain + QStringList{QString::fromUtf8("é"), QString::fromUtf8("É"), QString::fromUtf8("ß"),
                          QString::fromUtf8("ẞ"), QString::fromUtf8("İ"), QString::fromUtf8("ı"),
                          QString(QChar(0x212A)),  // kelvin sign, lowers to "k"
                          QString::fromUtf8("Σ"), QString::fromUtf8("ς"), QString::fromUtf8("ǅ"),
                          QString::fromUtf8("😀")};
  return ascii ? plain : wide;
}

inline QString text(QRandomGenerator& random, bool ascii, int longest) {
  const QStringList& letters = alphabet(ascii);
  QString out;
  const int length = int(random.bounded(longest + 1));
  for (int i = 0; i < length; ++i) out += letters[int(random.bounded(int(letters.size())))];
  return out;
}

// One edit of `query` as a person makes it: mostly a letter typed at the end,
// else a deletion (at the end or inside), a paste of part of `pasteFrom`
// (added or replacing all), a change of case, or clearing the field.
inline QString edit(QRandomGenerator& random, const QString& query, bool ascii, const QString& pasteFrom) {
  const QStringList& letters = alphabet(ascii);
  const int kind = int(random.bounded(100));
  if (kind < 50) return query + letters[int(random.bounded(int(letters.size())))];
  if (kind < 65) return query.left(query.size() - 1);
  if (kind < 72 && !query.isEmpty()) {
    QString shorter = query;
    shorter.remove(int(random.bounded(int(query.size()))), 1);
    return shorter;
  }
  if (kind < 80) {
    const int from = pasteFrom.isEmpty() ? 0 : int(random.bounded(int(pasteFrom.size())));
    const QString part = pasteFrom.mid(from, 1 + int(random.bounded(6)));
    return kind < 76 ? query + part : part;
  }
  if (kind < 88) return random.bounded(2) ? query.toUpper() : query.toLower();
  if (kind < 92) return QString();
  // A letter typed inside.
  QString longer = query;
  longer.insert(int(random.bounded(int(query.size()) + 1)), letters[int(random.bounded(int(letters.size())))]);
  return longer;
}

}  // namespace random_typing
