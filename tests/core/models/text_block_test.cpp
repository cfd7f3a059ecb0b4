// Texts that share one block of memory behave as any QString: the test reads
// Qt's reference count and the place of each text's units, so a Qt whose
// QString holds its data otherwise fails here, not in a record.
#include <QTest>

#include "core/models/text_block.h"

namespace {

// Writes `texts` one after another into one block.
QList<QString> textBlockOf(const QStringList& texts) {
  qsizetype units = 0;
  for (const QString& t : texts) units += t.size() + 1;
  TextBlock block(units, static_cast<int>(texts.size()));
  QList<QString> made;
  for (const QString& t : texts) {
    char16_t* at = block.next();
    for (QChar c : t) *at++ = c.unicode();
    made.append(block.take(t.size()));
  }
  return made;
}

int textBlockReferences(QString& text) { return text.data_ptr().d_ptr()->ref_.loadRelaxed(); }

}  // namespace

class TextBlockTest : public QObject {
  Q_OBJECT

 private slots:
  // Each text reads back what was written, ends in its null, and they all
  // reference the one block, which counts one reference per text.
  void textsShareOneBlock() {
    QList<QString> texts = textBlockOf({"Oak", "", "Dr. Ayesha Rahman"});
    QCOMPARE(texts, QList<QString>({"Oak", "", "Dr. Ayesha Rahman"}));
    for (QString& t : texts) {
      QCOMPARE(t.constData()[t.size()], QChar(u'\0'));
      QCOMPARE(t.data_ptr().d_ptr(), texts[0].data_ptr().d_ptr());
      QVERIFY(!t.isDetached());
    }
    QCOMPARE(textBlockReferences(texts[0]), 3);
    QCOMPARE(texts[1].constData(), texts[0].constData() + 4);
    QCOMPARE(texts[2].constData(), texts[0].constData() + 5);
    texts.removeLast();
    QCOMPARE(textBlockReferences(texts[0]), 2);
  }

  // A change detaches the changed text and leaves its neighbours as they were.
  void changeDetaches() {
    QList<QString> texts = textBlockOf({"Oak", "Elm"});
    texts[0].append(u"wood");
    texts[0][0] = u'o';
    QCOMPARE(texts[0], QString("oakwood"));
    QCOMPARE(texts[1], QString("Elm"));
    QCOMPARE(textBlockReferences(texts[1]), 1);
    QVERIFY(texts[1].isDetached());
  }

  // The last text alive in its block owns it, and grows in place into the
  // room its dead neighbours left.
  void lastTextGrowsInPlace() {
    QList<QString> texts = textBlockOf({"Oak", "Elm", "Ash"});
    QString first = texts[0];
    texts.clear();
    QVERIFY(first.isDetached());
    const QChar* units = first.constData();
    first.append(u"-elm");
    QCOMPARE(first, QString("Oak-elm"));
    QCOMPARE(first.constData(), units);
  }
};

QTEST_MAIN(TextBlockTest)
#include "text_block_test.moc"
