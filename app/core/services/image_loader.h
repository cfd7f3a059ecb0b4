// Pictures from addresses the backend names (doctor photos): fetched over
// http or https only, without the session's bearer header, with a time-out
// and a size cap, decoded off the user-interface thread with an allocation
// limit, and kept in a small cache so each address is fetched once.
#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

class ImageLoader : public QObject {
  Q_OBJECT
 public:
  enum class Status { Unknown, Loading, Ready, Failed };

  static constexpr qint64 kMaxBytes = 10 * 1024 * 1024;
  static constexpr int kTimeoutMs = 15000;
  static constexpr int kAllocationLimitMb = 64;
  static constexpr int kMaxSide = 512;  // larger pictures are scaled down on decoding
  static constexpr int kCacheCostKb = 48 * 1024;

  static ImageLoader& instance();

  // The picture of `url` when it has arrived; otherwise a null image, and the
  // fetch is started unless it ran already. `finished` tells when it ends.
  QImage image(const QString& url);
  Status status(const QString& url) const;
  // http or https with a host: the only addresses ever fetched.
  static bool isLoadable(const QString& url);
  // Texts starting "data:image" carry their picture inline.
  static bool isInlineImage(const QString& text);
  // The picture of an inline text: the Base64 after its last ",", at most
  // kMaxBytes once decoded, read with the allocation limit and scaled down
  // past kMaxSide. Null for bad Base64, too many bytes or no picture.
  static QImage decodeInline(const QString& text);

  // Forgets every picture and failure (tests start each case afresh).
  void clear();
  void setTimeoutMsForTesting(int timeoutMs) { timeoutMs_ = timeoutMs; }

 signals:
  // Once per fetch of `url`, queued: `ok` when the picture is in the cache.
  void finished(const QString& url, bool ok);

 private:
  ImageLoader();
  void start(const QString& url);
  void fail(const QString& url);
  void decoded(const QString& url, quint64 generation, const QImage& image);

  QNetworkAccessManager* network_ = nullptr;
  QCache<QString, QImage> images_;
  QSet<QString> failed_;
  QHash<QString, QNetworkReply*> running_;
  QSet<QString> decoding_;
  quint64 generation_ = 0;  // bumped by clear(), so late results of old fetches are dropped
  int timeoutMs_ = kTimeoutMs;
};
