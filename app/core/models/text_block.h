// Several texts in one block of memory: each QString taken from it references
// the block, which is freed with the last of them. A record's texts made so
// cost one allocation instead of one each.
//
// This is the one place that builds a QString's data by hand, through Qt's
// own array allocation: a Qt upgrade that changes how a QString holds its
// data breaks it first, and tests/core/models/text_block_test.cpp says so.
#pragma once

#include <QString>

class TextBlock {
 public:
  // Room for `units` UTF-16 units that `texts` texts share, each followed by
  // the null a QString's data ends with. Throws std::bad_alloc.
  TextBlock(qsizetype units, int texts);
  TextBlock(const TextBlock&) = delete;
  TextBlock& operator=(const TextBlock&) = delete;

  // Where the next text's units are written.
  char16_t* next() const { return at_; }
  // The text of the `length` units written at next(), with its null; the
  // block is shared by as many texts as the constructor was told, and each
  // must be taken once.
  QString take(qsizetype length);

 private:
  void* header_;  // Qt's QTypedArrayData<char16_t>, kept out of this header
  char16_t* at_;
};
