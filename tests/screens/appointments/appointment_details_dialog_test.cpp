// The appointment details dialog: the short identifier, the tooth strip, the
// doctor and contact texts, the status badge, the attached image by its
// source, the patient whose chart opens, and the three actions against the
// fake backend.
#include <QBuffer>
#include <QImage>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "core/providers/appointment_provider.h"
#include "core/providers/patient_provider.h"
#include "core/schedule/appointment_details_rules.h"
#include "core/services/image_loader.h"
#include "dialog_test_support.h"
#include "screens/appointments/widgets/appointment_details_dialog.h"
#include "screens/appointments/widgets/attached_image_view.h"
#include "screens/appointments/widgets/tooth_strip.h"
#include "screens/billing/widgets/add_invoice_dialog.h"
#include "screens/dental_chart/dental_chart_screen.h"
#include "screens/dental_chart/widgets/tooth_carousel_view.h"  // the chart page hands out its carousel
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/elided_label.h"
#include "ui/modal_dialog.h"
#include "ui/navigator.h"
#include "ui/text_label.h"
#include "ui/theme.h"
#include "ui/toast.h"

using namespace dialog_test;

namespace {

// Fills id, patient name and status only when they are empty, so a row cannot test an empty value
// for these three. The default status, Scheduled, keeps the complete button shown.
Appointment booking(Appointment::Fields fields) {
  if (fields.id.isEmpty()) fields.id = u"ap-301"_qs;
  if (fields.patientName.isEmpty()) fields.patientName = u"Amira Khan"_qs;
  if (fields.status.isEmpty()) fields.status = u"Scheduled"_qs;
  return Appointment(std::move(fields));
}

// Encodes a filled side-by-side PNG as a Base64 data URI, so the dialog has a valid inline picture
// to decode without any network request.
QString pngData(int side) {
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return u"data:image/png;base64,"_qs + QString::fromLatin1(bytes.toBase64());
}

// Scans teeth 1 to 32 in order, so the expected lists in toothStrip_data must be ascending.
QList<int> litTeeth(const ToothStrip* strip) {
  QList<int> lit;
  for (int n = 1; n <= 32; ++n) {
    if (strip->isLit(n)) lit.append(n);
  }
  return lit;
}

Patient patient(const char* id, const char* name, const char* phone) {
  return Patient(Patient::Fields{.id = id, .name = name, .phone = phone});
}

}  // namespace

// Fixture supplies the frame and the fake backend. dialog_ and details_ are QPointers, so they
// become null once the dialog is deleted, which is how tests check that an action closed it.
class AppointmentDetailsDialogTest : public QObject {
  Q_OBJECT

  Fixture f_;
  QPointer<ui::ModalDialog> dialog_;
  QPointer<AppointmentDetailsDialog> details_;

  // The frame is rebuilt only when it is missing or has a different size. Otherwise the dialog
  // opens over the existing frame's home view, and QTRY waits for its content to show.
  void openDialog(const Appointment& appointment, int width = 1000, int height = 900) {
    if (!f_.frame || f_.frame->width() != width || f_.frame->height() != height) f_.openFrame(width, height);
    dialog_ = AppointmentDetailsDialog::open(f_.frame->home(), appointment);
    QVERIFY(dialog_);
    details_ = qobject_cast<AppointmentDetailsDialog*>(dialog_->content());
    QVERIFY(details_);
    QTRY_VERIFY(details_->isVisible());
  }
  // Searches under the dialog's content by object name. It returns null for a part that was not
  // built, which several tests rely on.
  template <class W = QWidget>
  W* part(const char* name) const {
    return details_->findChild<W*>(name);
  }
  // Reads the ElidedLabel named value inside a tile, or an empty string when the tile has no such
  // label.
  QString tileValue(const char* tile) const {
    auto* value = part(tile)->findChild<ui::ElidedLabel*>("value");
    return value ? value->text() : QString();
  }

 private slots:
  void initTestCase() { QVERIFY(f_.start()); }
  // Clearing the image loader between tests keeps a status of Unknown meaningful in
  // attachedImageBySource, since an earlier row may have loaded the same source.
  void init() {
    f_.init();
    ImageLoader::instance().clear();
  }
  void cleanup() { f_.cleanup(); }

  // Ids shorter than four characters are padded with leading zeros (7 → 0007, N/A → 0N/A). Five or
  // six characters are kept as they are. Longer ids are cut to their last four characters, which
  // the 24-character row expects upper-cased (…1a2b → 1A2B).
  void shortIdentifiers_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one digit") << "7"
                               << "Appointment ID: #0007";
    QTest::newRow("five digits") << "12345"
                                 << "Appointment ID: #12345";
    QTest::newRow("six characters, kept as they are") << "ab-301"
                                                      << "Appointment ID: #ab-301";
    QTest::newRow("the default") << "N/A"
                                 << "Appointment ID: #0N/A";
    QTest::newRow("24 characters") << "64f1a2b3c4d5e6f708091a2b"
                                   << "Appointment ID: #1A2B";
    QTest::newRow("seven") << "apt-123"
                           << "Appointment ID: #-123";
  }
  void shortIdentifiers() {
    QFETCH(QString, id);
    QFETCH(QString, shown);
    openDialog(booking({.id = id}));
    QCOMPARE(part<ui::TextLabel>("shortId")->text(), shown);
  }

  // Besides each named tooth, the expected lists also hold its single digits (12 → 1, 2, 12; 32 →
  // 2, 3, 32). Text that is not a number lights nothing but still appears in the chip, and empty
  // text gives the examination chip.
  void toothStrip_data() {
    QTest::addColumn<QString>("toothNumber");
    QTest::addColumn<QList<int>>("lit");
    QTest::addColumn<QString>("chip");
    QTest::newRow("12") << "12" << QList<int>{1, 2, 12} << "Selected: Tooth #12";
    QTest::newRow("3, 14") << "3, 14" << QList<int>{1, 3, 4, 14} << "Selected: Tooth #3, 14";
    QTest::newRow("32") << "32" << QList<int>{2, 3, 32} << "Selected: Tooth #32";
    QTest::newRow("empty") << "" << QList<int>{} << "General Oral Examination";
    QTest::newRow("words") << "upper molar" << QList<int>{} << "Selected: Tooth #upper molar";
  }
  void toothStrip() {
    QFETCH(QString, toothNumber);
    QFETCH(QList<int>, lit);
    QFETCH(QString, chip);
    openDialog(booking({.toothNumber = toothNumber}));
    QCOMPARE(litTeeth(part<ToothStrip>("toothStrip")), lit);
    QCOMPARE(part<ui::Chip>("toothChip")->text(), chip);
  }

  // The strip starts at the first tooth the booking names, not at #1.
  void toothStripShowsTheNamedTooth_data() {
    QTest::addColumn<QString>("toothNumber");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("shown");
    QTest::newRow("14") << "14" << 1000 << 14;
    QTest::newRow("32, mobile") << "32" << 700 << 32;
    QTest::newRow("28, desktop") << "28" << 1400 << 28;
    QTest::newRow("3, 14: the first named") << "3, 14" << 1000 << 3;
    QTest::newRow("30, 5: the first named") << "30, 5" << 1000 << 30;
    QTest::newRow("none named") << "" << 700 << 1;
  }
  // inView maps the named tooth's cell into the viewport and requires it to lie wholly inside. A
  // nonzero scroll maximum shows the strip is wider than the view, so being in view is not
  // trivially true.
  void toothStripShowsTheNamedTooth() {
    QFETCH(QString, toothNumber);
    QFETCH(int, width);
    QFETCH(int, shown);
    openDialog(booking({.toothNumber = toothNumber}), width);
    auto* strip = part<ToothStrip>("toothStrip");
    auto* scroll = part<QScrollArea>("toothStripScroll");
    QVERIFY(strip && scroll);
    const auto inView = [&] {
      const QRect cell = strip->cellRect(shown);
      return scroll->viewport()->rect().contains(QRect(strip->mapTo(scroll->viewport(), cell.topLeft()), cell.size()));
    };
    QTRY_VERIFY(inView());
    QVERIFY(scroll->horizontalScrollBar()->maximum() > 0);
  }

  void symptomChips_data() {
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("severity");
    QTest::newRow("both") << "Upper Left"
                          << "7";
    QTest::newRow("area only") << "Lower Right"
                               << "";
    QTest::newRow("neither") << ""
                             << "";
  }
  // A chip exists only for a non-empty value. The severity chip's text uses the theme's tintText
  // of kSeverityRed, so it follows the current theme.
  void symptomChips() {
    QFETCH(QString, area);
    QFETCH(QString, severity);
    openDialog(booking({.toothNumber = "14", .affectedArea = area, .painSeverity = severity}));
    auto* areaChip = part<ui::Chip>("areaChip");
    auto* severityChip = part<ui::Chip>("severityChip");
    QCOMPARE(areaChip != nullptr, !area.isEmpty());
    QCOMPARE(severityChip != nullptr, !severity.isEmpty());
    if (areaChip) QCOMPARE(areaChip->text(), area);
    if (severityChip) {
      QCOMPARE(severityChip->text(), severity);
      // In the theme's shade of the red that reads on the chip's tint.
      QCOMPARE(severityChip->label()->color(),
               ui::Theme::current().colorScheme.tintText(AppointmentDetailsDialog::kSeverityRed));
    }
  }

  // Doctor names are upper-cased. The DR. prefix is added unless the name already starts with the
  // word dr, so dr oak keeps its own DR without a dot while Dryad gets DR. DRYAD. An empty, null
  // or N/A phone or email shows N/A.
  void doctorAndContacts_data() {
    QTest::addColumn<QString>("doctor");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("doctorText");
    QTest::addColumn<QString>("phoneText");
    QTest::addColumn<QString>("emailText");
    QTest::newRow("Dr. Oak") << "Dr. Oak"
                             << "+92 300 1"
                             << "a@b.example"
                             << "DR. OAK"
                             << "+92 300 1"
                             << "a@b.example";
    QTest::newRow("dr oak") << "dr oak"
                            << ""
                            << ""
                            << "DR OAK"
                            << "N/A"
                            << "N/A";
    QTest::newRow("Auto") << "Auto"
                          << "null"
                          << "null"
                          << "DR. AUTO"
                          << "N/A"
                          << "N/A";
    QTest::newRow("Dryad") << "Dryad"
                           << "N/A"
                           << "N/A"
                           << "DR. DRYAD"
                           << "N/A"
                           << "N/A";
  }
  // The date and time go into their tiles unchanged.
  void doctorAndContacts() {
    QFETCH(QString, doctor);
    QFETCH(QString, phone);
    QFETCH(QString, email);
    QFETCH(QString, doctorText);
    QFETCH(QString, phoneText);
    QFETCH(QString, emailText);
    openDialog(booking(
        {.phoneNumber = phone, .email = email, .date = "2026-05-11", .time = "10:00 AM", .doctorName = doctor}));
    QCOMPARE(tileValue("doctorTile"), doctorText);
    QCOMPARE(tileValue("phoneTile"), phoneText);
    QCOMPARE(tileValue("emailTile"), emailText);
    QCOMPARE(tileValue("dateTile"), u"2026-05-11"_qs);
    QCOMPARE(tileValue("timeTile"), u"10:00 AM"_qs);
  }

  // Statuses are matched without regard to case (Completed and COMPLETED agree) and shown
  // upper-cased. The complete button is left out only for a completed visit, while the chart and
  // invoice buttons are built for every status.
  void statusBadge_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("completeShown");
    QTest::newRow("Completed") << "Completed"
                               << "COMPLETED" << QColor(0x10, 0xB9, 0x81) << false;
    QTest::newRow("COMPLETED") << "COMPLETED"
                               << "COMPLETED" << QColor(0x10, 0xB9, 0x81) << false;
    QTest::newRow("Scheduled") << "Scheduled"
                               << "SCHEDULED" << QColor(0x3B, 0x82, 0xF6) << true;
    QTest::newRow("in progress") << "In Progress"
                                 << "IN PROGRESS" << QColor(0xF5, 0x9E, 0x0B) << true;
    QTest::newRow("cancelled") << "cancelled"
                               << "CANCELLED" << QColor(0xEF, 0x44, 0x44) << true;
    QTest::newRow("Pending") << "Pending"
                             << "PENDING" << QColor(0x6B, 0x72, 0x80) << true;
  }
  void statusBadge() {
    QFETCH(QString, status);
    QFETCH(QString, text);
    QFETCH(QColor, color);
    QFETCH(bool, completeShown);
    openDialog(booking({.status = status}));
    auto* label = part<ui::TextLabel>("statusText");
    QCOMPARE(label->text(), text);
    // The badge colour is compared after the theme's tintText, not as the raw status colour.
    QCOMPARE(label->color(), ui::Theme::current().colorScheme.tintText(color));
    QCOMPARE(part("completeVisitButton") != nullptr, completeShown);
    QVERIFY(part("odontogramButton") && part("createInvoiceButton"));
  }

  void notesOnlyWhenGiven_data() {
    QTest::addColumn<QString>("notes");
    QTest::newRow("notes") << "Pain when chewing";
    QTest::newRow("none") << "";
  }
  void notesOnlyWhenGiven() {
    QFETCH(QString, notes);
    openDialog(booking({.summary = notes}));
    auto* box = part("notesBox");
    QCOMPARE(box != nullptr, !notes.isEmpty());
    if (box) QCOMPARE(part<ui::TextLabel>("notesText")->text(), notes);
  }

  // Inline pictures are decoded, http(s) addresses loaded; every other source
  // shows the broken-image box without a request.
  void attachedImageBySource_data() {
    // Only the http row is expected to make a request. Every other non-data source must show
    // Broken without reaching the loader, which the Unknown status check confirms. A data URI
    // whose payload is not Base64 shows BadInline instead.
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("look");
    QTest::addColumn<bool>("requested");
    using L = AttachedImageView::Look;
    QTest::newRow("data, png") << pngData(24) << int(L::Picture) << false;
    QTest::newRow("data, not Base64") << "data:image/png;base64,###" << int(L::BadInline) << false;
    QTest::newRow("http, not found") << "BACKEND/uploads/missing.png" << int(L::Broken) << true;
    QTest::newRow("relative upload") << "uploads/ap-303-xray.png" << int(L::Broken) << false;
    QTest::newRow("file") << "file:///etc/passwd" << int(L::Broken) << false;
    QTest::newRow("qrc") << "qrc:/icons/logo.png" << int(L::Broken) << false;
    QTest::newRow("UNC") << "\\\\fileserver\\share\\xray.png" << int(L::Broken) << false;
    QTest::newRow("UNC, slashes") << "//fileserver/share/xray.png" << int(L::Broken) << false;
    QTest::newRow("ftp") << "ftp://127.0.0.1/xray.png" << int(L::Broken) << false;
  }
  void attachedImageBySource() {
    QFETCH(QString, source);
    QFETCH(int, look);
    QFETCH(bool, requested);
    // The row's BACKEND prefix is replaced with the fake backend's address, so the http row hits a
    // path the backend does not serve.
    source.replace(u"BACKEND"_qs, f_.backend.serverUrl());
    openDialog(booking({.attachedImage = source}));
    auto* thumbnail = part<AttachedImageView>("attachedImage");
    QVERIFY(thumbnail);
    QCOMPARE(thumbnail->size(), QSize(64, 64));
    // Loading or decoding may finish later, so the look is polled for up to 10 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(int(thumbnail->look()), look, 10000);
    if (!requested) QCOMPARE(ImageLoader::instance().status(source), ImageLoader::Status::Unknown);
    QCOMPARE(requestsTo(f_.backend, "GET", "/uploads/missing.png"), requested ? 1 : 0);

    // The preview shows the same source at 500 by 500 and closes by its cross.
    click(part("thumbnailButton"));
    // The preview is looked up on the frame rather than inside the dialog. Closing it must leave
    // the details dialog open.
    QWidget* preview = nullptr;
    QTRY_VERIFY((preview = f_.frame->findChild<QWidget*>("imagePreview")));
    auto* large = preview->findChild<AttachedImageView*>("attachedImage");
    QCOMPARE(large->size(), QSize(500, 500));
    QTRY_COMPARE(int(large->look()), look);
    QPointer<QWidget> shown(preview);
    click(preview->findChild<QWidget*>("closePreviewButton"));
    QTRY_VERIFY(!shown);
    QVERIFY(dialog_ && !dialog_->isClosed());
  }

  void noImageNoThumbnail() {
    openDialog(booking({}));
    QVERIFY(!part("attachedImage"));
  }

  // A phone match wins over a name. A name matches without regard to case, but only when exactly
  // one patient has it. A shared or unknown name with no phone match gives a made-up patient whose
  // id is the booking's phone, or the booking's id when the phone is empty or is N/A with no
  // patient whose phone is N/A. An empty phone never matches a patient whose phone is empty.
  void chartPatient_data() {
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("patientName");
    QTest::newRow("same phone") << "+92 301 5550102"
                                << "Someone Else"
                                << "pt-102"
                                << "Bilal Ahmed";
    QTest::newRow("same name, any case") << "0000"
                                         << "SANA malik"
                                         << "pt-103"
                                         << "Sana Malik";
    QTest::newRow("a phone wins over a name") << "+92 302 5550103"
                                              << "Amira Khan"
                                              << "pt-103"
                                              << "Sana Malik";
    QTest::newRow("a shared name: made up") << "+92 399 0000000"
                                            << "amira KHAN"
                                            << "+92 399 0000000"
                                            << "amira KHAN";
    QTest::newRow("a shared name, no phone: made up") << ""
                                                      << "Amira Khan"
                                                      << "ap-77"
                                                      << "Amira Khan";
    QTest::newRow("a shared name, the phone decides") << "+92 305 5550105"
                                                      << "Amira Khan"
                                                      << "pt-105"
                                                      << "AMIRA KHAN";
    QTest::newRow("N/A matches N/A") << "N/A"
                                     << "Nobody"
                                     << "pt-na"
                                     << "No Phone";
    QTest::newRow("empty phone never matches") << ""
                                               << "Walk In"
                                               << "ap-77"
                                               << "Walk In";
    QTest::newRow("empty phone, name matches") << ""
                                               << "bilal ahmed"
                                               << "pt-102"
                                               << "Bilal Ahmed";
    QTest::newRow("unknown: by phone") << "+92 399 0000000"
                                       << "Walk In"
                                       << "+92 399 0000000"
                                       << "Walk In";
    QTest::newRow("unknown, N/A: by booking") << "N/A"
                                              << "Walk In"
                                              << "ap-77"
                                              << "Walk In";
  }
  void chartPatient() {
    QFETCH(QString, phone);
    QFETCH(QString, name);
    QFETCH(QString, id);
    QFETCH(QString, patientName);
    std::vector<Patient> patients = {
        patient("pt-101", "Amira Khan", "+92 300 5550101"), patient("pt-102", "Bilal Ahmed", "+92 301 5550102"),
        patient("pt-103", "Sana Malik", "+92 302 5550103"), patient("pt-empty", "Empty Phone", ""),
        patient("pt-105", "AMIRA KHAN", "+92 305 5550105")};
    // The "N/A" row only: a patient whose phone is "N/A" too.
    if (phone == u"N/A" && name == u"Nobody") patients.push_back(patient("pt-na", "No Phone", "N/A"));
    const Appointment appointment =
        booking({.id = "ap-77", .patientName = name, .phoneNumber = phone, .email = "walk@in.example"});
    // patientFor is called directly on the list, with no dialog or backend involved.
    const Patient found = appointment_details::patientFor(appointment, patients);
    QCOMPARE(found.id(), id);
    QCOMPARE(found.name(), patientName);
  }

  // The click waits until the provider holds the backend's three patients, so the lookup can find
  // pt-102 by phone. The chart must then be on the navigator of the frame's home view.
  void odontogramOpensTheChart() {
    openDialog(booking({.id = "ap-302", .patientName = "Bilal Ahmed", .phoneNumber = "+92 301 5550102"}));
    // The patients the holder has now: the backend's.
    QTRY_COMPARE_WITH_TIMEOUT(state::read(patientProvider).state().patients.size(), std::size_t(3), 10000);
    click(part("odontogramButton"));
    QTRY_VERIFY(!dialog_);
    DentalChartScreen* chart = nullptr;
    QTRY_VERIFY((chart = f_.frame->findChild<DentalChartScreen*>()));
    QCOMPARE(chart->patient().id(), u"pt-102"_qs);
    QVERIFY(ui::Navigator::of(f_.frame->home())->contains(chart));
  }

  // No registered patient has this phone or name, so the chart gets a made-up patient carrying the
  // booking's phone as its id, along with the booking's name and email.
  void odontogramForAnUnknownPatient() {
    openDialog(booking(
        {.id = "ap-9", .patientName = "Walk In", .phoneNumber = "+92 399 0000000", .email = "walk@in.example"}));
    click(part("odontogramButton"));
    DentalChartScreen* chart = nullptr;
    QTRY_VERIFY((chart = f_.frame->findChild<DentalChartScreen*>()));
    QCOMPARE(chart->patient().id(), u"+92 399 0000000"_qs);
    QCOMPARE(chart->patient().name(), u"Walk In"_qs);
    QCOMPARE(chart->patient().email().value_or(QString()), u"walk@in.example"_qs);
  }

  // Two registered patients share the booking's name and neither has its
  // phone: the chart opened is the booking's own, not the first namesake's.
  void odontogramForASharedName() {
    // The backend is scripted with two patients whose names differ only in letter case. The test
    // waits until the provider has both before opening the dialog.
    f_.backend.script("GET", "/api/patients", 200,
                      json::array({{{"_id", "pt-102"}, {"name", "Bilal Ahmed"}, {"phone", "+92 301 5550102"}},
                                   {{"_id", "pt-108"}, {"name", "bilal ahmed"}, {"phone", "+92 308 5550108"}}}));
    QTRY_COMPARE_WITH_TIMEOUT(state::read(patientProvider).state().patients.size(), std::size_t(2), 10000);
    openDialog(booking({.id = "ap-9", .patientName = "Bilal Ahmed", .phoneNumber = "+92 399 0000000"}));
    click(part("odontogramButton"));
    DentalChartScreen* chart = nullptr;
    QTRY_VERIFY((chart = f_.frame->findChild<DentalChartScreen*>()));
    QCOMPARE(chart->patient().id(), u"+92 399 0000000"_qs);
    QCOMPARE(chart->patient().name(), u"Bilal Ahmed"_qs);
  }

  // The invoice action closes the details dialog first, then an AddInvoiceDialog appears on the
  // frame.
  void createInvoiceOpensABlankInvoice() {
    openDialog(booking({}));
    click(part("createInvoiceButton"));
    QTRY_VERIFY(!dialog_);
    QTRY_VERIFY(f_.frame->findChild<AddInvoiceDialog*>());
  }

  // The identifier goes into the path as one segment; the outcome is told by
  // the holder's toast after the dialog has closed.
  void completeVisit_data() {
    // The id is percent-encoded as one path segment (space → %20, slash → %2F). The backend does
    // not serve that path, so the row expects the failure toast.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("toast");
    QTest::newRow("backend booking") << "ap-301"
                                     << "/api/appointments/ap-301/complete"
                                     << "Appointment Completed & Billed!";
    QTest::newRow("slash and blank, refused") << "ap 1/x"
                                              << "/api/appointments/ap%201%2Fx/complete"
                                              << "Failed to complete appointment.";
  }
  // Toast titles are collected from the raised signal. guard is the connection's context, so the
  // connection ends when the test returns. Exactly one toast is expected, and it is checked only
  // after the dialog has closed.
  void completeVisit() {
    QFETCH(QString, id);
    QFETCH(QString, path);
    QFETCH(QString, toast);
    QStringList toasts;
    QObject guard;
    connect(&ui::Toasts::instance(), &ui::Toasts::raised, &guard,
            [&toasts](const ui::ToastOptions& t) { toasts.append(t.title); });
    openDialog(booking({.id = id}));
    click(part("completeVisitButton"));
    QTRY_VERIFY(!dialog_);
    QTRY_COMPARE_WITH_TIMEOUT(requestsTo(f_.backend, "PATCH", path), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(toasts, QStringList{toast}, 10000);
  }

  // A booking taller than the window scrolls between the header and the
  // footer: the actions and "Close" stay whole inside the dialog.
  void footerStaysInView_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("700 by 860") << 700 << 860;
    QTest::newRow("1000 by 860") << 1000 << 860;
    QTest::newRow("1400 by 600") << 1400 << 600;
  }
  // Each size must leave the scroll area room to move, and the dialog must lie within the frame.
  // Each footer button's visible region must equal its whole rect, so no part of it is clipped.
  void footerStaysInView() {
    QFETCH(int, width);
    QFETCH(int, height);
    openDialog(booking({.phoneNumber = "+92 300 5550101",
                        .email = "amira.khan@mail.example",
                        .type = "Root Canal Treatment",
                        .doctorName = "Dr. Omar Farooq",
                        .summary = "Sharp pain on the upper left when chewing; sensitive to cold for two weeks.",
                        .toothNumber = "14",
                        .affectedArea = "Upper Left",
                        .painSeverity = "Severe (7/10)",
                        .attachedImage = pngData(24)}),
               width, height);
    auto* scroll = part<QScrollArea>("appointmentDetailsScroll");
    QVERIFY(scroll);
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    QVERIFY(f_.frame->rect().contains(QRect(details_->mapTo(f_.frame.get(), QPoint()), details_->size())));
    for (const char* name : {"completeVisitButton", "odontogramButton", "createInvoiceButton", "closeDetailsButton"}) {
      QWidget* button = part(name);
      QVERIFY2(button, name);
      QTRY_COMPARE(button->visibleRegion().boundingRect(), button->rect());
    }
    // Scrolled to the end, the last tile comes into view above the footer.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QWidget* email = part("emailTile");
    QTRY_COMPARE(email->visibleRegion().boundingRect(), email->rect());
  }

  // Below 850 wide the phone tile takes its own line under the doctor tile, and from 850 up they
  // share a line. The rows opened at one width and resized to another check that the layout
  // follows a live resize in both directions.
  void tilesByWidth_data() {
    QTest::addColumn<int>("openedAt");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("ownLines");
    QTest::newRow("849") << 849 << 849 << true;
    QTest::newRow("850") << 850 << 850 << false;
    QTest::newRow("opened at 700, widened to 1000") << 700 << 1000 << false;
    QTest::newRow("opened at 1000, narrowed to 849") << 1000 << 849 << true;
  }
  void tilesByWidth() {
    QFETCH(int, openedAt);
    QFETCH(int, width);
    QFETCH(bool, ownLines);
    openDialog(booking({.doctorName = "Dr. Oak"}), openedAt);
    f_.frame->resize(width, f_.frame->height());
    const auto top = [](QWidget* w) { return w->mapTo(w->window(), QPoint()).y(); };
    QTRY_COMPARE(top(part("phoneTile")) > top(part("doctorTile")), ownLines);
    QCOMPARE(top(part("dateTile")), top(part("timeTile")));
    // The date and time tiles share a row at every width, and the content never grows beyond
    // kWidth.
    QVERIFY(details_->width() <= AppointmentDetailsDialog::kWidth);
  }
};

QTEST_MAIN(AppointmentDetailsDialogTest)
#include "appointment_details_dialog_test.moc"
