/*
 * Drives SocketIoDecoder frame by frame through feed(), which turns each table entry's tag byte
 * into a decodeText or decodeBinary call on the rest. The decoder keeps state between frames: it
 * first has to accept an Engine.IO open packet such as kOpen, and that handshake's maxPayload then
 * bounds each later frame. A binary packet's header leaves it Pending until every announced
 * attachment has arrived, and reset() sends it back to waiting for an open. The tables check the
 * fields of well-formed packets and require an error with a message for malformed frames. They
 * also check which handshakes are accepted, and the free functions parseSocketIoPacket and
 * takeEvent are tested apart from the decoder.
 */
#include <QtTest>

#include "realtime/socket_io_decoder.h"

using realtime::DecodedFrame;
using realtime::SocketIoDecoder;
using realtime::SocketIoPacketType;
using Kind = DecodedFrame::Kind;

namespace {

// Frames in the tables: "t" + text, or "b" + binary bytes.
QByteArray text(const QByteArray& frame) { return "t" + frame; }
// The tag lets one list mix text and binary frames in the order they would arrive.
QByteArray bin(const QByteArray& bytes) { return "b" + bytes; }

// maxPayload is kept at 120 so the size rows can build frames exactly at the limit and one byte
// over it.
const QByteArray kOpen = R"(0{"sid":"eio1","upgrades":[],"pingInterval":300,"pingTimeout":200,"maxPayload":120})";

DecodedFrame feed(SocketIoDecoder& decoder, const QByteArray& frame) {
  // Drops the tag byte; every entry has one, so text("") gives an empty body rather than a
  // negative length.
  const std::string_view body(frame.constData() + 1, static_cast<std::size_t>(frame.size() - 1));
  return frame.startsWith('b') ? decoder.decodeBinary(body) : decoder.decodeText(body);
}

}  // namespace

class SocketIoDecoderTest : public QObject {
  Q_OBJECT

 private slots:
  void decodesFrames_data();
  void decodesFrames();
  void rejectsMalformedFrames_data();
  void rejectsMalformedFrames();
  void readsHandshake_data();
  void readsHandshake();
  void splitsEventNameFromArguments();
  void startsAfreshAfterReset();
};

void SocketIoDecoderTest::decodesFrames_data() {
  // Every frame but the last must come back Pending; only the last is checked against the other
  // columns.
  QTest::addColumn<QByteArrayList>("frames");  // after the open packet
  QTest::addColumn<int>("kind");
  QTest::addColumn<int>("type");
  QTest::addColumn<QString>("nsp");
  QTest::addColumn<QString>("ackId");    // empty: none
  QTest::addColumn<QByteArray>("data");  // the JSON as dumped; empty: none

  const int packet = int(Kind::Packet);
  const int event = int(SocketIoPacketType::Event);
  // In "42…" the 4 is the Engine.IO message type and the 2 the Socket.IO event type; with no
  // namespace segment the packet belongs to "/".
  QTest::newRow("event with object") << QByteArrayList{text(R"(42["new_appointment",{"patientName":"Ann"}])")} << packet
                                     << event << "/"
                                     << "" << QByteArray(R"(["new_appointment",{"patientName":"Ann"}])");
  QTest::newRow("event without arguments") << QByteArrayList{text(R"(42["billing_updated"])")} << packet << event << "/"
                                           << "" << QByteArray(R"(["billing_updated"])");
  QTest::newRow("event with text payload") << QByteArrayList{text(R"(42["x","just text"])")} << packet << event << "/"
                                           << "" << QByteArray(R"(["x","just text"])");
  QTest::newRow("multi-argument event") << QByteArrayList{text(R"(42["x",1,"two",[3],{"four":4},null,true])")} << packet
                                        << event << "/"
                                        << "" << QByteArray(R"(["x",1,"two",[3],{"four":4},null,true])");
  // The namespace runs from its "/" up to the comma, and neither is part of the JSON.
  QTest::newRow("namespaced event") << QByteArrayList{text(R"(42/admin,["x",1])")} << packet << event << "/admin"
                                    << "" << QByteArray(R"(["x",1])");
  // Digits between the packet type and the JSON are the ack id: "4217[…]" is an event with id 17.
  QTest::newRow("event with ack id") << QByteArrayList{text(R"(4217["x"])")} << packet << event << "/"
                                     << "17" << QByteArray(R"(["x"])");
  QTest::newRow("namespaced event with ack id")
      << QByteArrayList{text(R"(42/admin,3["x"])")} << packet << event << "/admin"
      << "3" << QByteArray(R"(["x"])");
  // 18446744073709551615 is the largest unsigned 64-bit value; the malformed rows reject one more
  // than this.
  QTest::newRow("largest ack id") << QByteArrayList{text(R"(4218446744073709551615["x"])")} << packet << event << "/"
                                  << "18446744073709551615" << QByteArray(R"(["x"])");
  QTest::newRow("connect") << QByteArrayList{text(R"(40{"sid":"abc"})")} << packet << int(SocketIoPacketType::Connect)
                           << "/"
                           << "" << QByteArray(R"({"sid":"abc"})");
  QTest::newRow("namespaced connect") << QByteArrayList{text(R"(40/admin,{"sid":"abc"})")} << packet
                                      << int(SocketIoPacketType::Connect) << "/admin"
                                      << "" << QByteArray(R"({"sid":"abc"})");
  QTest::newRow("disconnect") << QByteArrayList{text("41")} << packet << int(SocketIoPacketType::Disconnect) << "/"
                              << "" << QByteArray();
  // A namespace with nothing after it may end the frame without a comma.
  QTest::newRow("namespaced disconnect without comma")
      << QByteArrayList{text("41/admin")} << packet << int(SocketIoPacketType::Disconnect) << "/admin"
      << "" << QByteArray();
  QTest::newRow("connect error object") << QByteArrayList{text(R"(44{"message":"not allowed"})")} << packet
                                        << int(SocketIoPacketType::ConnectError) << "/"
                                        << "" << QByteArray(R"({"message":"not allowed"})");
  // A connect error's payload may be an object or a text; the malformed rows reject a number.
  QTest::newRow("connect error text") << QByteArrayList{text(R"(44"not allowed")")} << packet
                                      << int(SocketIoPacketType::ConnectError) << "/"
                                      << "" << QByteArray(R"("not allowed")");
  QTest::newRow("ack") << QByteArrayList{text(R"(431["ok"])")} << packet << int(SocketIoPacketType::Ack) << "/"
                       << "1" << QByteArray(R"(["ok"])");

  // "451-" announces one attachment, so the header alone is Pending; type 0 is a filler, because
  // decodesFrames() compares nothing past the kind for non-Packet results.
  QTest::newRow("binary event header waits")
      << QByteArrayList{text(R"(451-["up",{"_placeholder":true,"num":0}])")} << int(Kind::Pending) << 0 << "/"
      << "" << QByteArray();
  // The placeholder is replaced by the attachment as a JSON binary value, which nlohmann dumps as
  // bytes and a null subtype: the bytes 01 00 ff read 1, 0, 255.
  QTest::newRow("binary event assembled")
      << QByteArrayList{text(R"(451-["up",{"_placeholder":true,"num":0}])"), bin(QByteArray("\x01\x00\xff", 3))}
      << packet << int(SocketIoPacketType::BinaryEvent) << "/"
      << "" << QByteArray(R"(["up",{"bytes":[1,0,255],"subtype":null}])");
  // Attachments go by num, not by where the placeholder stands: num 1 comes first in the JSON but
  // gets the second frame, "BB" (66, 66).
  QTest::newRow("two attachments by number")
      << QByteArrayList{text(R"(452-["up",{"b":{"_placeholder":true,"num":1}},{"_placeholder":true,"num":0}])"),
                        bin("A"), bin("BB")}
      << packet << int(SocketIoPacketType::BinaryEvent) << "/"
      << "" << QByteArray(R"(["up",{"b":{"bytes":[66,66],"subtype":null}},{"bytes":[65],"subtype":null}])");
  // For a binary packet the namespace and the ack id follow the count and its dash.
  QTest::newRow("namespaced binary ack") << QByteArrayList{text(R"(461-/admin,5[{"_placeholder":true,"num":0}])"),
                                                           bin("Z")}
                                         << packet << int(SocketIoPacketType::BinaryAck) << "/admin"
                                         << "5" << QByteArray(R"([{"bytes":[90],"subtype":null}])");
  // A count of zero completes the packet at once, with no Pending step.
  QTest::newRow("binary event without attachments")
      << QByteArrayList{text(R"(450-["up",1])")} << packet << int(SocketIoPacketType::BinaryEvent) << "/"
      << "" << QByteArray(R"(["up",1])");

  // Single-digit Engine.IO frames get a kind of their own and no Socket.IO packet, so only the
  // kind is compared.
  QTest::newRow("ping") << QByteArrayList{text("2")} << int(Kind::Ping) << 0 << "/"
                        << "" << QByteArray();
  QTest::newRow("pong") << QByteArrayList{text("3")} << int(Kind::Pong) << 0 << "/"
                        << "" << QByteArray();
  QTest::newRow("noop") << QByteArrayList{text("6")} << int(Kind::Noop) << 0 << "/"
                        << "" << QByteArray();
  QTest::newRow("close") << QByteArrayList{text("1")} << int(Kind::Close) << 0 << "/"
                         << "" << QByteArray();
  // `42["x","` is 8 bytes, then 110 'a's, then `"]` is 2 bytes: 120 in all, which equals
  // maxPayload and is accepted; the matching malformed row has 121.
  QTest::newRow("frame of exactly maxPayload")
      << QByteArrayList{text(R"(42["x",")" + QByteArray(120 - 10, 'a') + R"("])")} << packet << event << "/"
      << "" << QByteArray(R"(["x",")" + QByteArray(110, 'a') + R"("])");
}

void SocketIoDecoderTest::decodesFrames() {
  QFETCH(QByteArrayList, frames);
  QFETCH(int, kind);
  QFETCH(int, type);
  QFETCH(QString, nsp);
  QFETCH(QString, ackId);
  QFETCH(QByteArray, data);

  SocketIoDecoder decoder;
  // Every row starts from a fresh decoder and the same open handshake.
  QCOMPARE(int(feed(decoder, text(kOpen)).kind), int(Kind::Open));
  for (qsizetype i = 0; i + 1 < frames.size(); ++i) QCOMPARE(int(feed(decoder, frames[i]).kind), int(Kind::Pending));
  const DecodedFrame frame = feed(decoder, frames.last());
  QCOMPARE(int(frame.kind), kind);
  // Kinds other than Packet carry no packet fields worth comparing.
  if (frame.kind != Kind::Packet) return;
  QCOMPARE(int(frame.packet.type), type);
  QCOMPARE(QString::fromStdString(frame.packet.nsp), nsp);
  // No ack id maps to an empty string, as in the table.
  QCOMPARE(frame.packet.ackId ? QString::number(*frame.packet.ackId) : QString(), ackId);
  if (data.isEmpty()) {
    // An empty expected data means the packet has no payload at all, such as a plain disconnect,
    // and its JSON is null.
    QVERIFY(frame.packet.data.is_null());
  } else {
    QCOMPARE(QByteArray::fromStdString(frame.packet.data.dump()), data);
  }
}

void SocketIoDecoderTest::rejectsMalformedFrames_data() {
  QTest::addColumn<bool>("opened");
  QTest::addColumn<QByteArrayList>("frames");  // the last one must fail

  // Announces exactly one attachment; the rows that use it test what may follow it.
  const QByteArray header = R"(451-["up",{"_placeholder":true,"num":0}])";
  QTest::newRow("unknown packet type") << true << QByteArrayList{text("4abc")};
  // An event's payload must be an array that is not empty and whose first element is a text.
  QTest::newRow("event with object payload") << true << QByteArrayList{text("42{}")};
  QTest::newRow("event with empty array") << true << QByteArrayList{text("42[]")};
  QTest::newRow("event name not text") << true << QByteArrayList{text("42[1]")};
  QTest::newRow("event without payload") << true << QByteArrayList{text("42")};
  QTest::newRow("truncated JSON") << true << QByteArrayList{text(R"(42["x")")};
  QTest::newRow("text after JSON") << true << QByteArrayList{text(R"(42["x"]tail)")};
  QTest::newRow("letters after ack id") << true << QByteArrayList{text(R"(421x["x"])")};
  // One above the largest unsigned 64-bit value, so the ack id cannot be held.
  QTest::newRow("ack id overflow") << true << QByteArrayList{text(R"(4218446744073709551616["x"])")};
  // Only some packet types may carry an ack id; digits on a connect packet are rejected, not read
  // as part of the payload.
  QTest::newRow("ack id on connect") << true << QByteArrayList{text(R"(4012{"sid":"a"})")};
  QTest::newRow("ack without id") << true << QByteArrayList{text(R"(43["ok"])")};
  QTest::newRow("connect without object") << true << QByteArrayList{text("40")};
  QTest::newRow("disconnect with payload") << true << QByteArrayList{text(R"(41{"a":1})")};
  // "447" is a connect error whose payload is the number 7.
  QTest::newRow("connect error number") << true << QByteArrayList{text("447")};
  // The valid Socket.IO types end with BinaryAck, written 6, so 7 is refused.
  QTest::newRow("packet type out of range") << true << QByteArrayList{text(R"(47["x"])")};
  // "4" alone is an Engine.IO message with no Socket.IO type after it.
  QTest::newRow("empty message") << true << QByteArrayList{text("4")};
  QTest::newRow("binary without count") << true << QByteArrayList{text(R"(45["x"])")};
  QTest::newRow("binary count without dash") << true << QByteArrayList{text(R"(451["x"])")};
  QTest::newRow("binary count overflow") << true << QByteArrayList{text(R"(4599999999999-["x"])")};
  QTest::newRow("placeholder beyond count")
      << true << QByteArrayList{text(R"(451-["x",{"_placeholder":true,"num":1}])")};
  QTest::newRow("placeholder used twice")
      << true << QByteArrayList{text(R"(452-["x",{"_placeholder":true,"num":0},{"_placeholder":true,"num":0}])")};
  // The placeholders must match the announced count: each num in range, each used exactly once,
  // and none missing.
  QTest::newRow("fewer placeholders than count")
      << true << QByteArrayList{text(R"(452-["x",{"_placeholder":true,"num":0}])")};
  QTest::newRow("placeholder without number") << true << QByteArrayList{text(R"(451-["x",{"_placeholder":true}])")};
  QTest::newRow("stray binary frame") << true << QByteArrayList{bin("\x01\x02")};
  // After its one attachment the packet is complete, so a further binary frame has no packet to
  // join.
  QTest::newRow("binary frame after assembly") << true << QByteArrayList{text(header), bin("a"), bin("b")};
  // While attachments are awaited, a text frame is refused rather than started as a new packet.
  QTest::newRow("text while attachments expected") << true << QByteArrayList{text(header), text(R"(42["y"])")};
  QTest::newRow("text frame above maxPayload")
      << true << QByteArrayList{text(R"(42["x",")" + QByteArray(120 - 9, 'a') + R"("])")};
  // Binary frames are held to maxPayload too: 121 bytes against 120.
  QTest::newRow("binary frame above maxPayload") << true << QByteArrayList{text(header), bin(QByteArray(121, 'a'))};
  QTest::newRow("nested too deeply") << true
                                     << QByteArrayList{
                                            text(R"(42["x",)" + QByteArray(70, '[') + QByteArray(70, ']') + "]")};
  QTest::newRow("empty frame") << true << QByteArrayList{text("")};
  // "5" is Engine.IO's upgrade packet, which has no place on a connection already on WebSocket.
  QTest::newRow("upgrade over websocket") << true << QByteArrayList{text("5")};
  QTest::newRow("unknown engine type") << true << QByteArrayList{text("9")};
  // A connection is opened only once; a second handshake is an error.
  QTest::newRow("second open") << true << QByteArrayList{text(kOpen)};
  // Rows with opened false skip the handshake: before an open, no other frame of either kind is
  // accepted.
  QTest::newRow("event before open") << false << QByteArrayList{text(R"(42["x"])")};
  QTest::newRow("ping before open") << false << QByteArrayList{text("2")};
  QTest::newRow("binary before open") << false << QByteArrayList{bin("x")};
}

void SocketIoDecoderTest::rejectsMalformedFrames() {
  QFETCH(bool, opened);
  QFETCH(QByteArrayList, frames);

  SocketIoDecoder decoder;
  if (opened) QCOMPARE(int(feed(decoder, text(kOpen)).kind), int(Kind::Open));
  // The earlier frames must be accepted, so the error is sure to come from the last one.
  for (qsizetype i = 0; i + 1 < frames.size(); ++i) QVERIFY(feed(decoder, frames[i]).kind != Kind::Error);
  const DecodedFrame frame = feed(decoder, frames.last());
  QCOMPARE(int(frame.kind), int(Kind::Error));
  // A rejection always carries a message.
  QVERIFY(!frame.error.empty());
}

void SocketIoDecoderTest::readsHandshake_data() {
  QTest::addColumn<QByteArray>("json");
  QTest::addColumn<bool>("valid");
  QTest::addColumn<int>("interval");
  QTest::addColumn<int>("timeout");
  QTest::addColumn<int>("maxPayload");

  QTest::newRow("server values")
      << QByteArray(R"({"sid":"s","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})")
      << true << 25000 << 20000 << 1000000;
  QTest::newRow("short values") << QByteArray(R"({"sid":"s","pingInterval":50,"pingTimeout":70,"maxPayload":9})")
                                << true << 50 << 70 << 9;
  // A sid is required, and an empty one is refused like a missing one.
  QTest::newRow("no sid") << QByteArray(R"({"pingInterval":50,"pingTimeout":70,"maxPayload":9})") << false << 0 << 0
                          << 0;
  QTest::newRow("empty sid") << QByteArray(R"({"sid":"","pingInterval":50,"pingTimeout":70,"maxPayload":9})") << false
                             << 0 << 0 << 0;
  QTest::newRow("no ping interval") << QByteArray(R"({"sid":"s","pingTimeout":70,"maxPayload":9})") << false << 0 << 0
                                    << 0;
  // Numbers must be JSON numbers; a numeric text is not converted.
  QTest::newRow("ping timeout as text") << QByteArray(
                                               R"({"sid":"s","pingInterval":50,"pingTimeout":"70","maxPayload":9})")
                                        << false << 0 << 0 << 0;
  QTest::newRow("zero interval") << QByteArray(R"({"sid":"s","pingInterval":0,"pingTimeout":70,"maxPayload":9})")
                                 << false << 0 << 0 << 0;
  // 4000000000 is above the largest int, the range a Qt timer's millisecond interval takes, so the
  // handshake is refused rather than truncated.
  QTest::newRow("interval overflowing a timer")
      << QByteArray(R"({"sid":"s","pingInterval":4000000000,"pingTimeout":70,"maxPayload":9})") << false << 0 << 0 << 0;
  QTest::newRow("no maxPayload") << QByteArray(R"({"sid":"s","pingInterval":50,"pingTimeout":70})") << false << 0 << 0
                                 << 0;
  QTest::newRow("not an object") << QByteArray(R"(["sid"])") << false << 0 << 0 << 0;
  QTest::newRow("not JSON") << QByteArray("{sid") << false << 0 << 0 << 0;
}

void SocketIoDecoderTest::readsHandshake() {
  QFETCH(QByteArray, json);
  QFETCH(bool, valid);
  QFETCH(int, interval);
  QFETCH(int, timeout);
  QFETCH(int, maxPayload);

  SocketIoDecoder decoder;
  // The "0" prefix makes the JSON an Engine.IO open frame.
  const DecodedFrame frame = feed(decoder, text("0" + json));
  QCOMPARE(frame.kind == Kind::Open, valid);
  // opened() follows acceptance, so a refused handshake leaves the decoder still waiting for an
  // open.
  QCOMPARE(decoder.opened(), valid);
  if (!valid) return;
  // Every valid row uses the sid "s".
  QCOMPARE(frame.handshake.sid, std::string("s"));
  QCOMPARE(frame.handshake.pingIntervalMs, interval);
  QCOMPARE(frame.handshake.pingTimeoutMs, timeout);
  QCOMPARE(frame.handshake.maxPayload, std::size_t(maxPayload));
}

void SocketIoDecoderTest::splitsEventNameFromArguments() {
  // parseSocketIoPacket takes a Socket.IO packet on its own, without the Engine.IO "4" in front.
  auto packet = realtime::parseSocketIoPacket(R"(2["new_appointment",{"id":7},"second"])");
  QVERIFY(packet);
  // takeEvent moves the first array element out as the name and keeps the rest, in order, as args.
  const realtime::SocketIoEvent event = realtime::takeEvent(std::move(*packet));
  QCOMPARE(event.name, std::string("new_appointment"));
  QCOMPARE(QByteArray::fromStdString(event.args.dump()), QByteArray(R"([{"id":7},"second"])"));

  auto bare = realtime::parseSocketIoPacket(R"(2["dashboard_updated"])");
  QVERIFY(bare);
  const realtime::SocketIoEvent noArgs = realtime::takeEvent(std::move(*bare));
  // With no arguments, args is an empty array rather than null.
  QVERIFY(noArgs.args.is_array());
  QVERIFY(noArgs.args.empty());
}

void SocketIoDecoderTest::startsAfreshAfterReset() {
  SocketIoDecoder decoder;
  QCOMPARE(int(feed(decoder, text(kOpen)).kind), int(Kind::Open));
  QCOMPARE(int(feed(decoder, text(R"(451-["up",{"_placeholder":true,"num":0}])")).kind), int(Kind::Pending));
  // Reset while a binary packet is still Pending.
  decoder.reset();
  // A new connection: the half-received packet is gone and a new open is due.
  QCOMPARE(int(feed(decoder, bin("x")).kind), int(Kind::Error));
  // Reset again so the fresh open is fed to a decoder without the previous error.
  decoder.reset();
  QCOMPARE(int(feed(decoder, text(kOpen)).kind), int(Kind::Open));
  // After the new open, ordinary packets decode again.
  QCOMPARE(int(feed(decoder, text(R"(42["x"])")).kind), int(Kind::Packet));
}

QTEST_APPLESS_MAIN(SocketIoDecoderTest)
#include "socket_io_decoder_test.moc"
