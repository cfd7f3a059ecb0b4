#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>

// A network manager whose requests reach the server at most once. Qt's HTTP/1
// channel sends a request again when the connection drops after it was sent
// and before the answer came, if it can rewind the body; here every request
// (bodiless ones too) goes with a body that cannot be rewound, so such a drop
// ends the request with an error instead. A backend that stored the first
// copy never sees a second. HTTP/2 is not offered, so the one channel kind
// whose resending this guards against is the only one in use.
//
// Every request also has a connection of its own: it asks the server to close
// it after the answer ("Connection: close"), and a connection left idle is
// dropped at once, for servers that keep it open anyway. A kept-alive
// connection that the server closes just as the next request goes out is the
// common case of that drop; on a connection of its own it does not arise.
//
// GET and DELETE leave as the same verbs with an empty body ("Content-Length: 0").
//
// Managers live and end on the thread that uses them. available() hands out
// the calling thread's managers, kept until that thread ends (the interface
// thread's until the application object goes): a manager's network thread
// starts with its first request and lasts as long as the manager, so no
// request starts or waits for a thread, and no manager is ever moved to
// another thread (Qt's network thread may be posting to it meanwhile).
class OnceNetworkManager : public QNetworkAccessManager {
 public:
  using QNetworkAccessManager::QNetworkAccessManager;
  // Its replies go first, while their count is still kept.
  ~OnceNetworkManager() override;

  // The error a reply ends with when the connection dropped before its
  // answer, after the request had gone out.
  static constexpr QNetworkReply::NetworkError kDroppedAfterSending = QNetworkReply::ContentReSendError;
  // Qt opens at most this many HTTP/1 connections to one host per manager;
  // further requests would wait for one of them to end.
  static constexpr int kConnectionsPerHost = 6;

  // A manager of the calling thread with fewer than kConnectionsPerHost
  // requests running; one more is made when every one has that many, so any
  // number of requests can be on their way at once.
  static OnceNetworkManager& available();

  // Its requests that have not finished.
  int running() const { return running_; }

 protected:
  QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override;

 private:
  int running_ = 0;
};
