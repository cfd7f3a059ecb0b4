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
// GET and DELETE leave as the same verbs with an empty body ("Content-Length: 0").
class OnceNetworkManager : public QNetworkAccessManager {
 public:
  using QNetworkAccessManager::QNetworkAccessManager;

  // The error a reply ends with when the connection dropped before its
  // answer, after the request had gone out.
  static constexpr QNetworkReply::NetworkError kDroppedAfterSending = QNetworkReply::ContentReSendError;

  // Deletes `manager` on a thread kept for that, from the next turn of its
  // own thread's loop (what it owns may still be read until then). A
  // manager's destructor waits for its network thread to end, which took up
  // to 3 ms each: on the interface thread, every request stalled the window.
  static void retire(QNetworkAccessManager* manager);

 protected:
  QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override;
};
