/*
 * Fetches pictures from http or https addresses and decodes inline Base64 pictures, both through
 * one decoder that scales anything larger than kMaxSide down and converts the result to
 * premultiplied ARGB. A call to image() returns the cached picture or calls start(), which sends a
 * GET and records the reply in running_. When the reply finishes, the loader checks its status and
 * size, moves the address to decoding_ and decodes on the thread pool. The result is posted back
 * to the application object's thread, where decoded() caches it and emits finished. Membership in
 * images_, failed_, running_ and decoding_ is what status() reports, and generation_ lets clear()
 * drop late results.
 */
#include "core/services/image_loader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThreadPool>
#include <QUrl>

namespace {

// Reads the size from the header before decoding, so a large picture is decoded straight to its
// reduced size: 2048x1024 becomes 512x256. Returns a null image when the bytes hold no readable
// picture or the allocation limit is hit.
QImage decode(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAllocationLimit(ImageLoader::kAllocationLimitMb);
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  // An unreadable header gives an invalid size, so no scaling is set; read() below then fails or
  // decodes at full size.
  if (size.isValid() && (size.width() > ImageLoader::kMaxSide || size.height() > ImageLoader::kMaxSide)) {
    reader.setScaledSize(size.scaled(ImageLoader::kMaxSide, ImageLoader::kMaxSide, Qt::KeepAspectRatio));
  }
  QImage image = reader.read();
  if (image.isNull()) return {};
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

ImageLoader& ImageLoader::instance() {
  static ImageLoader* loader = new ImageLoader();  // lives for the whole run
  return *loader;
}

// The capacity counts kilobytes, matching the cost given on insert: 48 * 1024 KB is 48 MB of
// decoded pixels.
ImageLoader::ImageLoader() : images_(kCacheCostKb) {}

bool ImageLoader::isLoadable(const QString& url) {
  const QUrl address(url, QUrl::StrictMode);
  // A missing host rejects addresses such as "http:picture.png" even though they parse.
  if (!address.isValid() || address.host().isEmpty()) return false;
  const QString scheme = address.scheme().toLower();
  return scheme == u"http" || scheme == u"https";
}

bool ImageLoader::isInlineImage(const QString& text) { return text.startsWith(u"data:image"); }

QImage ImageLoader::decodeInline(const QString& text) {
  if (!isInlineImage(text)) return {};
  // When there is no comma, lastIndexOf gives -1, so mid(0) takes the whole text as Base64.
  const QStringView data = QStringView(text).mid(text.lastIndexOf(u',') + 1);
  // Four Base64 characters give three bytes: refuse before decoding anything.
  if ((qint64(data.size()) / 4) * 3 > kMaxBytes + 3) return {};
  const auto decoded = QByteArray::fromBase64Encoding(
      data.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
  // The estimate above allows up to three extra bytes, so the exact limit is enforced here. Any
  // character outside the Base64 alphabet makes the result false.
  if (!decoded || decoded.decoded.size() > kMaxBytes) return {};
  return decode(decoded.decoded);
}

ImageLoader::Status ImageLoader::status(const QString& url) const {
  // QCache may evict a picture, and an evicted address is in none of these sets, so it reads as
  // Unknown and image() fetches it again.
  if (images_.contains(url)) return Status::Ready;
  if (failed_.contains(url)) return Status::Failed;
  if (running_.contains(url) || decoding_.contains(url)) return Status::Loading;
  return Status::Unknown;
}

QImage ImageLoader::image(const QString& url) {
  if (const QImage* cached = images_.object(url)) return *cached;
  // Only Unknown starts a fetch; an address that is Loading or Failed stays so until clear(), with
  // no retry.
  if (status(url) == Status::Unknown) start(url);
  return {};
}

void ImageLoader::clear() {
  // Bumped first, so decodes already queued on the pool are discarded by decoded().
  ++generation_;
  for (QNetworkReply* reply : std::as_const(running_)) {
    // Disconnected before abort(): the finished signal that abort() raises would otherwise reach
    // the handler while running_ still holds the reply, and it would record a failure.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
  }
  running_.clear();
  decoding_.clear();
  failed_.clear();
  images_.clear();
}

void ImageLoader::fail(const QString& url) {
  running_.remove(url);
  decoding_.remove(url);
  failed_.insert(url);
  // Queued, so a caller of image() with a bad address gets its null image back before any listener
  // hears of the failure.
  QMetaObject::invokeMethod(
      this, [this, url] { emit finished(url, false); }, Qt::QueuedConnection);
}

void ImageLoader::start(const QString& url) {
  if (!isLoadable(url)) {
    fail(url);
    return;
  }
  // Made on the first fetch and owned by the loader.
  if (!network_) network_ = new QNetworkAccessManager(this);
  QNetworkRequest request{QUrl(url)};
  // Only a plain GET: no session header, no cookies kept from elsewhere.
  request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  // At most three redirects, none of them from https to http.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setMaximumRedirectsAllowed(3);
  request.setTransferTimeout(timeoutMs_);
  QNetworkReply* reply = network_->get(request);
  running_.insert(url, reply);

  // Checks both the declared Content-Length and the bytes buffered so far. The two connections
  // below abort as soon as either goes past kMaxBytes, and the aborted reply then finishes with an
  // error.
  const auto tooBig = [reply] {
    const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
    return (declared.isValid() && declared.toLongLong() > kMaxBytes) || reply->bytesAvailable() > kMaxBytes;
  };
  connect(reply, &QNetworkReply::metaDataChanged, this, [reply, tooBig] {
    if (tooBig()) reply->abort();
  });
  connect(reply, &QNetworkReply::readyRead, this, [reply, tooBig] {
    if (tooBig()) reply->abort();
  });
  connect(reply, &QNetworkReply::finished, this, [this, url, reply, tooBig] {
    reply->deleteLater();
    // A reply no longer recorded for this address, for example one from before clear(), changes
    // nothing.
    if (running_.value(url) != reply) return;
    running_.remove(url);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Only status 200 counts; a 204 or a redirect that was not followed fails.
    if (reply->error() != QNetworkReply::NoError || status != 200 || tooBig()) {
      fail(url);
      return;
    }
    const QByteArray bytes = reply->readAll();
    decoding_.insert(url);
    const quint64 generation = generation_;
    // The result is posted to qApp, so decoded() runs on the application object's thread. The
    // QPointer drops the result if the loader is gone by then.
    QPointer<ImageLoader> self(this);
    QThreadPool::globalInstance()->start([self, url, generation, bytes] {
      const QImage image = decode(bytes);
      QMetaObject::invokeMethod(
          qApp,
          [self, url, generation, image] {
            if (self) self->decoded(url, generation, image);
          },
          Qt::QueuedConnection);
    });
  });
}

void ImageLoader::decoded(const QString& url, quint64 generation, const QImage& image) {
  // Drops results from before a clear(), and results for addresses that are no longer decoding.
  if (generation != generation_ || !decoding_.contains(url)) return;
  if (image.isNull()) {
    fail(url);
    return;
  }
  decoding_.remove(url);
  // The cost is in kilobytes and at least 1: a 512x512 ARGB picture costs 1024. QCache refuses an
  // object whose cost exceeds its capacity, so finished reports whether the insert was kept.
  images_.insert(url, new QImage(image), int(std::max<qint64>(1, image.sizeInBytes() / 1024)));
  emit finished(url, images_.contains(url));
}
