#include "core/models/text_block.h"

#include <new>

#include <QtGlobal>

static_assert(QT_VERSION_MAJOR == 6, "TextBlock builds a QString's data as Qt 6 lays it out");

namespace {

using TextBlockData = QTypedArrayData<char16_t>;

}  // namespace

TextBlock::TextBlock(qsizetype units, int texts) {
  auto [header, data] = TextBlockData::allocate(units);
  if (!header) throw std::bad_alloc();
  // Each text holds one reference. A text that is changed later detaches as
  // any shared QString does, and one left alone may grow in place into its
  // dead neighbours' room.
  header->ref_.storeRelaxed(texts);
  header_ = header;
  at_ = data;
}

QString TextBlock::take(qsizetype length) {
  char16_t* text = at_;
  text[length] = u'\0';
  at_ += length + 1;
  return QString(QString::DataPointer(static_cast<TextBlockData*>(header_), text, length));
}
