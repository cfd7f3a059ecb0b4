// Pictures from addresses: only http and https, no bearer header, one fetch
// per address, and every refusal (status, size, time-out, undecodable or
// oversized picture) ends as a failure rather than a picture.
#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QtEndian>

#include "core/services/image_loader.h"

namespace {

// Encodes a solid red picture of the given size as PNG bytes in memory, so each row can pick its
// pixel size without any file on disk.
QByteArray pngBytes(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Bitwise CRC-32 with the reflected polynomial that PNG chunk checksums use; without it, an edited
// header would fail its checksum instead of reaching the size check.
quint32 crc32(const QByteArray& data) {
  quint32 crc = 0xFFFFFFFFu;
  for (char c : data) {
    crc ^= quint8(c);
    // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // XORed in only for odd values, without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A valid PNG whose header claims a picture far beyond the allocation limit.
QByteArray hugePng() {
  // Taking 12 bytes past the 8-byte signature and 4-byte length gives the 4-byte type plus 13 data
  // bytes, 17 in all, which is exactly what the CRC covers.
  QByteArray bytes = pngBytes(1, 1);
  // The IHDR chunk starts at 8: length (4), type (4), width, height, ..., CRC.
  QByteArray ihdr = bytes.mid(12, 17);
  // Width and height sit 4 and 8 bytes into that slice; 40000 × 40000 is 1.6 billion pixels.
  qToBigEndian<quint32>(40000, ihdr.data() + 4);
  qToBigEndian<quint32>(40000, ihdr.data() + 8);
  bytes.replace(12, 17, ihdr);
  char crc[4];
  qToBigEndian<quint32>(crc32(ihdr), crc);
  // The new CRC goes at 12 + 17 = 29, right after the data, so the file stays well formed and only
  // its claimed size is refused.
  bytes.replace(29, 4, QByteArray(crc, 4));
  return bytes;
}

// One canned reply; rows fill it positionally as {status, body, declaredLength, never,
// undeclared}, so the field order must not change.
struct Answer {
  int status = 200;
  QByteArray body;
  qint64 declaredLength = -1;  // Content-Length; the body's own size when negative
  bool never = false;          // accept and never answer
  bool undeclared = false;     // no Content-Length: the body runs until the connection closes
};

// A tiny HTTP server: one answer per path, and what each request carried.
class PictureServer : public QObject {
 public:
  PictureServer() {
    // Port 0 lets the system pick a free port; url() reads it back with serverPort().
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // The socket is the context object, so this lambda goes away with the socket.
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }
  QString url(const QString& path) const {
    return u"http://127.0.0.1:"_qs + QString::number(server_.serverPort()) + path;
  }
  void answer(const QString& path, Answer a) { answers_[path] = std::move(a); }
  int hits(const QString& path) const { return hits_.value(path); }
  QStringList headers;

 private:
  // Request bytes build up per socket until the blank line that ends the headers; any request body
  // is ignored.
  void serve(QTcpSocket* socket) {
    QByteArray& pending = buffers_[socket];
    pending += socket->readAll();
    const qsizetype end = pending.indexOf("\r\n\r\n");
    if (end < 0) return;
    const QList<QByteArray> lines = pending.left(end).split('\n');
    pending.clear();
    // In "GET /path HTTP/1.1" the second word is the path; value(1) gives an empty path rather
    // than failing on a short line.
    const QString path = QString::fromLatin1(lines.first().split(' ').value(1));
    hits_[path] += 1;
    // Splitting on '\n' leaves '\r' on each line; trim and lower-case it so the header checks
    // match "authorization" and "cookie" in any case.
    for (const QByteArray& line : lines.mid(1)) headers << QString::fromLatin1(line.trimmed()).toLower();
    // A path no row registered gets a 404.
    const Answer a = answers_.value(path, Answer{404, "missing"});
    // With never set, nothing is sent and the connection stays open, so only the loader's time-out
    // can end the request.
    if (a.never) return;
    const qint64 length = a.declaredLength >= 0 ? a.declaredLength : a.body.size();
    const QByteArray declared = a.undeclared ? QByteArray() : "Content-Length: " + QByteArray::number(length) + "\r\n";
    socket->write("HTTP/1.1 " + QByteArray::number(a.status) + " X\r\nContent-Type: image/png\r\n" + declared +
                  "Connection: close\r\n\r\n");
    socket->write(a.body);
    // A declared length keeps the connection open. For example, kMaxBytes + 1 declared with a tiny
    // body can be refused only from the header, not from a closed connection.
    if (a.declaredLength < 0) socket->disconnectFromHost();
  }

  QTcpServer server_;
  QHash<QString, Answer> answers_;
  QHash<QString, int> hits_;
  QHash<QTcpSocket*, QByteArray> buffers_;
};

}  // namespace

// Lets Answer be a QTest data column and pass through QFETCH.
Q_DECLARE_METATYPE(Answer)

namespace {

class ImageLoaderTest : public QObject {
  Q_OBJECT

  PictureServer server_;

  // Asks for `url` and waits for its end; gives whether a picture came.
  bool load(const QString& url) {
    ImageLoader& loader = ImageLoader::instance();
    // The spy exists before the request, so even a finished signal emitted at once is recorded.
    QSignalSpy finished(&loader, &ImageLoader::finished);
    loader.image(url);
    const bool ended = QTest::qWaitFor(
        [&] {
          // finished comes from a shared singleton and can name other addresses, so only a call
          // carrying this url counts.
          for (const auto& call : finished) {
            if (call.at(0).toString() == url) return true;
          }
          return false;
        },
        15000);
    // A missing end only warns; the result still comes from status and image.
    if (!ended) qWarning("no end for %s", qPrintable(url));
    return loader.status(url) == ImageLoader::Status::Ready && !loader.image(url).isNull();
  }

 private slots:
  void init() {
    ImageLoader::instance().clear();
    // 1.5 s lets "never answers" fail well inside load's 15 s wait.
    ImageLoader::instance().setTimeoutMsForTesting(1500);
    server_.headers.clear();
  }

  void cleanupTestCase() {
    ImageLoader::instance().clear();
    // Puts back the real time-out so no state of the singleton outlives this test.
    ImageLoader::instance().setTimeoutMsForTesting(ImageLoader::kTimeoutMs);
  }

  void outcome_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("a picture") << Answer{200, pngBytes(40, 30)} << true;
    QTest::newRow("a large picture, scaled down") << Answer{200, pngBytes(2000, 1000)} << true;
    QTest::newRow("not found") << Answer{404, pngBytes(4, 4)} << false;
    QTest::newRow("server error") << Answer{500, "oops"} << false;
    QTest::newRow("not a picture") << Answer{200, "<html>hello</html>"} << false;
    QTest::newRow("claims more than the allocation limit") << Answer{200, hugePng()} << false;
    // A real 4×4 PNG, so the refusal can come only from the declared length.
    QTest::newRow("declares more than 10 MB") << Answer{200, pngBytes(4, 4), ImageLoader::kMaxBytes + 1} << false;
    // Positional fields -1, false, true: no Content-Length, and the body ends when the connection
    // closes after kMaxBytes + 4096 bytes.
    QTest::newRow("sends more than 10 MB without saying so")
        << Answer{200, QByteArray(ImageLoader::kMaxBytes + 4096, 'x'), -1, false, true} << false;
    QTest::newRow("a picture without a length") << Answer{200, pngBytes(16, 16), -1, false, true} << true;
    QTest::newRow("never answers") << Answer{200, {}, -1, true} << false;
  }

  void outcome() {
    QFETCH(Answer, answer);
    QFETCH(bool, loaded);
    // For example, "not found" becomes /uploads/not-found.png; each row's own path keeps cached
    // results and hit counts apart.
    const QString path = u"/uploads/"_qs + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-') + u".png"_qs;
    server_.answer(path, answer);
    QCOMPARE(load(server_.url(path)), loaded);
    QCOMPARE(ImageLoader::instance().status(server_.url(path)),
             loaded ? ImageLoader::Status::Ready : ImageLoader::Status::Failed);
    if (loaded) {
      const QImage image = ImageLoader::instance().image(server_.url(path));
      QVERIFY(image.width() <= ImageLoader::kMaxSide && image.height() <= ImageLoader::kMaxSide);
    }
  }

  // However often the rows ask, an address is fetched once, failed or not.
  void fetchedOnce() {
    server_.answer("/a.png", {200, pngBytes(8, 8)});
    server_.answer("/b.png", {404, "gone"});
    ImageLoader& loader = ImageLoader::instance();
    // Ten requests are made before either fetch ends; each address must still reach the server
    // once.
    for (int i = 0; i < 5; ++i) {
      loader.image(server_.url("/a.png"));
      loader.image(server_.url("/b.png"));
    }
    QVERIFY(load(server_.url("/a.png")));
    QVERIFY(!load(server_.url("/b.png")));
    // After the end, answers come from memory, and the failure stays a failure instead of being
    // fetched again.
    for (int i = 0; i < 5; ++i) {
      QVERIFY(!loader.image(server_.url("/a.png")).isNull());
      QVERIFY(loader.image(server_.url("/b.png")).isNull());
    }
    QCOMPARE(server_.hits("/a.png"), 1);
    QCOMPARE(server_.hits("/b.png"), 1);
    // Nothing of the session travels with a picture request.
    for (const QString& header : server_.headers) {
      QVERIFY2(!header.startsWith("authorization") && !header.startsWith("cookie"), qPrintable(header));
    }
  }

  void refusedAddresses_data() {
    QTest::addColumn<QString>("url");
    QTest::newRow("file") << "file:///etc/passwd";
    QTest::newRow("ftp") << "ftp://127.0.0.1/a.png";
    QTest::newRow("data") << "data:image/png;base64,iVBORw0KGgo=";
    QTest::newRow("no host") << "http:///a.png";
    QTest::newRow("relative") << "uploads/a.png";
    QTest::newRow("empty") << "";
  }

  void refusedAddresses() {
    QFETCH(QString, url);
    QVERIFY(!ImageLoader::isLoadable(url));
    // A refused address still has to end as Failed, not stay pending.
    QVERIFY(!load(url));
    QCOMPARE(ImageLoader::instance().status(url), ImageLoader::Status::Failed);
  }

  // Inline pictures never go through the network: decoded here, with the
  // same caps as fetched ones.
  void inlinePictures_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");  // invalid: no picture
    const QString png = QString::fromLatin1(pngBytes(40, 30).toBase64());
    QTest::newRow("png") << u"data:image/png;base64,"_qs + png << QSize(40, 30);
    // Without ";base64" the text after the comma is still read as Base64.
    QTest::newRow("no media type") << u"data:image,"_qs + png << QSize(40, 30);
    // 2000 × 1000 shrinks to 512 × 256, keeping its 2:1 shape.
    QTest::newRow("large, scaled down") << u"data:image/png;base64,"_qs +
                                               QString::fromLatin1(pngBytes(2000, 1000).toBase64())
                                        << QSize(512, 256);
    QTest::newRow("not Base64") << u"data:image/png;base64,###"_qs << QSize();
    QTest::newRow("Base64 of no picture")
        << u"data:image/png;base64,"_qs + QString::fromLatin1(QByteArray("hello").toBase64()) << QSize();
    QTest::newRow("empty data") << u"data:image/png;base64,"_qs << QSize();
    QTest::newRow("claims more than the allocation limit")
        << u"data:image/png;base64,"_qs + QString::fromLatin1(hugePng().toBase64()) << QSize();
    // 14 MiB of 'A' characters decode to 10.5 MiB of zero bytes, so it is refused for size before
    // any decoding as a picture.
    QTest::newRow("more than 10 MB") << u"data:image/png;base64,"_qs + QString(14 * 1024 * 1024, u'A') << QSize();
    QTest::newRow("not inline") << u"https://127.0.0.1/a.png"_qs << QSize();
    // A valid PNG under a non-image media type still gives no picture.
    QTest::newRow("other data") << u"data:text/plain;base64,"_qs + png << QSize();
  }
  void inlinePictures() {
    QFETCH(QString, text);
    QFETCH(QSize, size);
    const QImage image = ImageLoader::decodeInline(text);
    // An invalid expected size means a null image is expected.
    QCOMPARE(image.isNull(), !size.isValid());
    if (size.isValid()) QCOMPARE(image.size(), size);
  }
};

}  // namespace

// Runs without a GUI application; the event loop still serves the sockets and QTest::qWaitFor.
QTEST_GUILESS_MAIN(ImageLoaderTest)
#include "image_loader_test.moc"
