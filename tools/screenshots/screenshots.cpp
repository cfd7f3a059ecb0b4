// Renders what a user sees, offscreen, into PNG files named
// <shot>_<width>_<light|dark>.png in the folder given as the first argument.
//
//   toravin_screenshots <folder> [shot ...]   only the shots named, if any
//   toravin_screenshots --list                 the file names it would write
//
// At each width one theme's picture is taken, then the theme is switched in
// place (no resize, no rebuild) for the other one, alternating which comes
// first, so a view that misses a live theme change shows in a picture.
//
// Nothing of the user's is touched: the preferences live in a temporary
// folder for the run and no secure store is attached, so the demo session is
// kept in memory only.
#include <cstdio>
#include <functional>
#include <vector>

#include <QAbstractAnimation>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <qcoro/qcorotask.h>

#include "core/constants/api_constants_testing.h"
#include "core/providers/appointment_provider.h"
#include "core/providers/auth_provider.h"
#include "core/providers/billing_provider.h"
#include "core/providers/dental_chart_provider.h"
#include "core/providers/report_provider.h"
#include "core/providers/theme_provider.h"
#include "core/providers/treatment_provider.h"
#include "core/services/notification_service.h"
#include "engine_embedding.h"
#include "screens/appointments/appointments_page.h"
#include "screens/appointments/widgets/add_appointment_dialog.h"
#include "screens/appointments/widgets/admin_availability_dialog.h"
#include "screens/appointments/widgets/appointment_details_dialog.h"
#include "screens/appointments/widgets/appointments_view_switch.h"
#include "screens/billing/billing_page.h"
#include "screens/billing/widgets/add_invoice_dialog.h"
#include "screens/dashboard/widgets/animated_count_text.h"
#include "screens/dental_chart/dental_chart_screen.h"
#include "screens/dental_chart/widgets/tooth_carousel_view.h"
#include "screens/dental_chart/widgets/tooth_diagnosis_dialog.h"
#include "screens/doctors/add_doctor_page.h"
#include "screens/doctors/doctors_screen.h"
#include "screens/doctors/widgets/doctor_list_view.h"
#include "screens/doctors/widgets/doctors_header.h"
#include "screens/forgot_password/forgot_password_screen.h"
#include "screens/main_layout/main_layout.h"
#include "screens/main_layout/widgets/bottom_nav_item.h"
#include "screens/main_layout/widgets/sidebar_menu_item.h"
#include "screens/notifications/notifications_page.h"
#include "screens/patients/patients_page.h"
#include "screens/patients/widgets/add_patient_dialog.h"
#include "screens/reports/reports_page.h"
#include "screens/settings/settings_page.h"
#include "screens/settings/widgets/clinic_details_dialog.h"
#include "screens/signup/signup_screen.h"
#include "screens/treatments/treatments_page.h"
#include "screens/treatments/widgets/treatments_header.h"
#include "state/state_container.h"
#include "toravin_admin_app.h"
#include "ui/modal_dialog.h"
#include "ui/navigator.h"
#include "ui/toast.h"
#include "widgets/primary_button.h"

namespace {

constexpr int kHeight = 860;
// Longer than the fade-ins, the theme's cross-fade and the highlights: the
// most a picture waits for them to end.
constexpr int kSettleMs = 700;
// Turns of the event loop that must pass with nothing moving.
constexpr int kStillTurns = 2;
constexpr int kTurnMs = 20;

// A loopback address nobody answers on: the demo session's requests fail at
// once, as offline, instead of looking up the real backend's name.
QString nowhereUrl() {
  static const QString url = [] {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
  }();
  return url;
}

void runFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Views dropped outside any event loop (a resize from here) go now, as the
// running application's loop would have let them go, and the rest is laid
// out again without them.
void dropDeleted() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A finite animation still runs somewhere in the windows (spinners loop for
// ever and do not count).
bool moving() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    for (const QAbstractAnimation* animation : window->findChildren<QAbstractAnimation*>()) {
      if (animation->state() == QAbstractAnimation::Running && animation->loopCount() >= 0) return true;
    }
  }
  return false;
}

// Until the fade-ins, cross-fades and highlights have ended, at most
// kSettleMs.
void settle() {
  dropDeleted();
  QElapsedTimer clock;
  clock.start();
  int still = 0;
  while (still < kStillTurns && clock.elapsed() < kSettleMs) {
    runFor(kTurnMs);
    dropDeleted();
    still = moving() ? 0 : still + 1;
  }
}

// A fixed time, for what is not an animation (a fetch that fails, a delayed
// reveal).
void settle(int ms) {
  dropDeleted();
  runFor(ms);
}

// Until every statistic shown has counted up to its value, so a picture
// shows the final numbers; a count resting in a hidden view is not waited
// for. At most kCountsMs, well past the counts' own 1.5 s.
constexpr int kCountsMs = 6000;
void waitForCounts() {
  const auto counting = [] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      for (const AnimatedCountText* count : window->findChildren<AnimatedCountText*>()) {
        if (count->isCounting() && !count->isPaused()) return true;
      }
    }
    return false;
  };
  // A count that a late answer restarts is waited for as well.
  QElapsedTimer clock;
  clock.start();
  do {
    while (counting() && clock.elapsed() < kCountsMs) runFor(kTurnMs);
    settle();
  } while (counting() && clock.elapsed() < kCountsMs);
}

// What a shot's set-up works with: the root, shown, with the session
// examined.
struct Session {
  ToravinAdminApp& app;
  AuthNotifier& auth;

  void signOut() {
    if (auth.state().isLoggedIn) QCoro::waitFor(auth.logout());
    settle();
  }
  void signIn() {
    if (!auth.state().isLoggedIn) QCoro::waitFor(auth.loginAsDemoUser());
    settle();
  }
  // Signs in if needed and shows page `index` (0 dashboard .. 7 settings),
  // through the sidebar or the bottom bar, as a user would.
  void showPage(int index) {
    signIn();
    auto* layout = app.findChild<MainLayout*>();
    if (!layout) return;
    std::vector<ui::InkWell*> entries;
    if (layout->showsSidebar()) {
      for (auto* item : layout->findChildren<SidebarMenuItem*>()) entries.push_back(item);
    } else {
      for (auto* item : layout->findChildren<BottomNavItem*>()) entries.push_back(item);
    }
    if (index >= 0 && index < int(entries.size())) emit entries[size_t(index)]->clicked();
    settle();
  }
  void toast(const ui::ToastOptions& options) {
    ui::Toasts::show(options);
    settle();
  }
  // Closes the toasts still shown, as their close buttons do.
  void clearToasts() {
    bool any = false;
    for (auto* close : app.findChildren<QToolButton*>("toastClose")) {
      close->click();
      any = true;
    }
    if (any) settle();
  }
};

// The live sync's toast for a new booking, kept up for the whole shot.
ui::ToastOptions bookingToast() {
  return {.type = ui::ToastType::Success,
          .style = ui::ToastStyle::Filled,
          .title = QStringLiteral("🎉 New AI Appointment Booked!"),
          .description = QStringLiteral("Ayesha Khan has booked an appointment via Velsora AI."),
          .autoCloseMs = 600000,
          .animationMs = 400};
}

// The sign-up or recovery screen, pushed over the sign-in screen as its links do.
void showSignedOutScreen(Session& s, QWidget* screen) {
  s.signOut();
  if (ui::Navigator* navigator = ui::Navigator::of(&s.app)) {
    navigator->popToHome();
    navigator->push(screen);
  } else {
    delete screen;
  }
  settle();
}

enum class DoctorsView { List, NewForm, EditForm };

// The doctors page with its list, or its form opened empty or on the first doctor.
void showDoctors(Session& s, DoctorsView view) {
  s.showPage(3);
  auto* page = s.app.findChild<DoctorsScreen*>();
  if (!page) return;
  if (page->form()) emit page->form()->findChild<ui::InkWell*>("formClose")->clicked();
  settle();
  if (view == DoctorsView::NewForm && page->header()) {
    emit page->header()->findChild<ui::InkWell*>("headerAddButton")->clicked();
  } else if (view == DoctorsView::EditForm && page->listView()) {
    emit page->listView()->editRequested(0);
  }
  settle();
}

// The demo session has no backend to fetch invoices from: the billing
// pictures get sample ones, published as the holder's own fetch would.
struct BillingSamples : BillingNotifier {
  static void fill(BillingNotifier& holder) {
    if (!holder.state().invoices.empty()) return;
    struct Row {
      const char* id;
      const char* patient;
      const char* treatment;
      double amount;
      InvoiceStatus status;
      int day;
    };
    const Row rows[] = {
        {"inv-1042", "Amira Khan", "Teeth Whitening", 12000, InvoiceStatus::paid, 4},
        {"inv-1041", "Bilal Ahmed", "Root Canal Treatment", 15000, InvoiceStatus::pending, 3},
        {"inv-1040", "Sana Malik", "Teeth Cleaning", 3000, InvoiceStatus::overdue, 2},
        {"inv-1039", "Omar Sheikh", "Dental Implant", 85000.5, InvoiceStatus::paid, 1},
        {"inv-1038", "Hina Qureshi", "Scaling & Polishing", 4500, InvoiceStatus::cancelled, 1},
        {"inv-1037", "Zara Ali", "Consultation", 1500, InvoiceStatus::pending, 1},
    };
    std::vector<Invoice> invoices;
    for (const Row& row : rows) {
      Invoice::Fields f;
      f.id = row.id;
      f.patientName = row.patient;
      f.patientAvatar = f.patientName.left(2).toUpper();
      f.treatmentName = row.treatment;
      f.amount = row.amount;
      f.status = row.status;
      f.invoiceDate = QDateTime(QDate(2026, 5, row.day), QTime(10, 30));
      f.dueDate = f.invoiceDate.addDays(7);
      invoices.push_back(Invoice(f));
    }
    (holder.*(&BillingSamples::setState))(holder.state().copyWith(std::move(invoices)));
  }
};

// Nor has it one for the treatment catalogue: the pictures get a sample
// catalogue, published as the holder's own fetch would.
struct TreatmentSamples : TreatmentNotifier {
  static void fill(TreatmentNotifier& holder) {
    if (!holder.state().treatments.empty()) return;
    struct Row {
      const char* id;
      const char* name;
      const char* description;
      const char* category;
      double cost;
      int minutes;
      bool active;
    };
    const Row rows[] = {
        {"65f1c2a9e4b0a1b2c3d41001", "Teeth Cleaning", "Scaling and polishing of all teeth", "Preventive", 3000, 30,
         true},
        {"65f1c2a9e4b0a1b2c3d41002", "Root Canal Treatment", "Removal of infected pulp, cleaning and sealing",
         "Endodontics", 15000, 90, true},
        {"65f1c2a9e4b0a1b2c3d41003", "Dental Implant", "Titanium post with a crown", "Surgery", 85000, 120, true},
        {"65f1c2a9e4b0a1b2c3d41004", "Teeth Whitening", "In-clinic bleaching session", "Cosmetic", 12000, 60, true},
        {"65f1c2a9e4b0a1b2c3d41005", "Braces Consultation", "Assessment and treatment plan", "Orthodontics", 2500, 45,
         false},
        {"65f1c2a9e4b0a1b2c3d41006", "Tooth Extraction", "Simple extraction under local anaesthesia", "Surgery", 5000,
         40, true},
    };
    std::vector<Treatment> treatments;
    for (const Row& row : rows) {
      Treatment::Fields f;
      f.id = row.id;
      f.name = row.name;
      f.description = row.description;
      f.category = row.category;
      f.cost = row.cost;
      f.durationInMinutes = row.minutes;
      f.isActive = row.active;
      treatments.push_back(Treatment(f));
    }
    (holder.*(&TreatmentSamples::setState))(
        holder.state().copyWith(false, std::move(treatments), std::make_optional(std::optional<QString>())));
  }
};

// The treatments page with the sample catalogue.
void showTreatments(Session& s) {
  TreatmentSamples::fill(state::read(treatmentProvider));
  s.showPage(4);
}

// The billing page with sample invoices, with or without the new-invoice dialog over it.
void showBilling(Session& s, bool dialog) {
  s.signIn();
  BillingSamples::fill(state::read(billingProvider));
  for (ui::ModalDialog* open : s.app.findChildren<ui::ModalDialog*>()) open->closeWith();
  s.showPage(5);
  if (dialog) {
    // Its treatment picker lists the catalogue, which a share of the shots
    // run on its own may not have filled yet.
    TreatmentSamples::fill(state::read(treatmentProvider));
    if (auto* page = s.app.findChild<BillingPage*>()) AddInvoiceDialog::open(page);
  }
  settle();
}

// The demo session has no chart to fetch either: while a chart picture is
// set up, a local answerer gives the screen's fetch a sample chart with a
// tooth of every condition, as the backend would.
const char* kSampleChart = R"json({"_id":"dc-1","patientId":"pt-sample","generalNotes":"","teeth":[
  {"toothNumber":1,"condition":"missing"},
  {"toothNumber":3,"condition":"cavity","surfaces":["O","M"],"notes":"Deep occlusal lesion","plannedTreatment":"Composite Restoration (Class II)"},
  {"toothNumber":5,"condition":"filled","surfaces":["O"]},
  {"toothNumber":8,"condition":"crown","plannedTreatment":"Porcelain crown review"},
  {"toothNumber":12,"condition":"rct"},
  {"toothNumber":14,"condition":"implant"},
  {"toothNumber":19,"condition":"cavity","surfaces":["D"],"notes":"Sensitive to cold"},
  {"toothNumber":21,"condition":"bridge"},
  {"toothNumber":24,"condition":"veneer"},
  {"toothNumber":29,"condition":"filled","surfaces":["M","D"]},
  {"toothNumber":30,"condition":"rct","plannedTreatment":"Crown after root canal"},
  {"toothNumber":31,"condition":"crown"},
  {"toothNumber":32,"condition":"missing"}]})json";

enum class ChartView { SideBySide, Carousel, Dialog };

void showChart(Session& s, ChartView view) {
  s.signIn();
  for (ui::ModalDialog* open : s.app.findChildren<ui::ModalDialog*>()) open->closeWith();
  ui::Navigator* navigator = ui::Navigator::of(&s.app);
  if (!navigator) return;
  navigator->popToHome();
  settle();
  // One answerer for the whole run: the chart holder keeps the address it
  // first sent to.
  static QTcpServer* answerer = nullptr;
  if (!answerer) {
    answerer = new QTcpServer(qApp);
    if (!answerer->listen(QHostAddress::LocalHost)) return;
    QObject::connect(answerer, &QTcpServer::newConnection, answerer, [] {
      while (QTcpSocket* socket = answerer->nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
          if (!socket->peek(socket->bytesAvailable()).contains("\r\n\r\n")) return;
          socket->readAll();
          const QByteArray body(kSampleChart);
          socket->write(
              "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n"
              "Content-Length: " +
              QByteArray::number(body.size()) + "\r\n\r\n" + body);
          socket->disconnectFromHost();
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }
  setServerUrlForTesting(QStringLiteral("http://127.0.0.1:%1").arg(answerer->serverPort()));
  DentalChartNotifier& chart = state::read(dentalChartProvider);
  chart.selectTooth(3);
  const Patient patient(Patient::Fields{.id = "pt-sample", .name = "Amira Khan", .phone = "+92 300 5550101"});
  auto* screen = new DentalChartScreen(patient);
  navigator->push(screen);
  // The screen's own fetch: started once it is shown, over once answered.
  for (int i = 0; i < 40 && !chart.state().isLoading; ++i) runFor(25);
  for (int i = 0; i < 100 && chart.state().isLoading; ++i) runFor(50);
  setServerUrlForTesting(nowhereUrl());
  if (view == ChartView::Carousel) {
    screen->setViewMode(DentalChartScreen::kCarousel);
    settle();
    if (screen->carousel()) screen->carousel()->_goToTooth(2);
  }
  if (view == ChartView::Dialog) {
    ToothDiagnosisDialog::open(screen, chart.state().chart->getTooth(19), patient.name(), {});
  }
  settle(1000);
}

// Nor has it a report: the reports pictures get a sample one, published as
// the holder's own fetch would.
struct ReportSamples : ReportNotifier {
  static void fill(ReportNotifier& holder) {
    if (!holder.state().stats.empty()) return;
    std::vector<ReportSummary> stats{
        ReportSummary({"Total Revenue", "PKR 245,000", "+12.5%", true, ReportIcon::paymentsOutlined, 0xFF10B981}),
        ReportSummary({"New Patients", "48", "+8%", true, ReportIcon::personAddOutlined, 0xFF6366F1}),
        ReportSummary({"Appointments", "126", "-3%", false, ReportIcon::trendingUpRounded, 0xFFF59E0B}),
        ReportSummary({"Completion Rate", "92%", "+4%", true, ReportIcon::checkCircleOutlineRounded, 0xFF3B82F6}),
    };
    const std::pair<const char*, double> months[] = {{"Jan", 32000}, {"Feb", 41000}, {"Mar", 38500}, {"Apr", 52000},
                                                     {"May", 47000}, {"Jun", 61000}, {"Jul", 58000}, {"Aug", 72000},
                                                     {"Sep", 66000}, {"Oct", 79000}, {"Nov", 84500}, {"Dec", 91000}};
    std::vector<RevenueData> trends;
    for (const auto& [month, revenue] : months) trends.push_back(RevenueData({month, revenue}));
    std::vector<TreatmentDistribution> distribution{
        TreatmentDistribution({"Teeth Cleaning", 40, 0xFF1E88E5}),
        TreatmentDistribution({"Root Canal Treatment", 25, 0xFF43A047}),
        TreatmentDistribution({"Dental Implant", 20.5, 0xFFFB8C00}),
        TreatmentDistribution({"Teeth Whitening", 14.5, 0xFF8E24AA}),
    };
    (holder.*
     (&ReportSamples::setState))(holder.state().copyWith(std::move(trends), std::move(distribution), std::move(stats)));
  }
};

// The reports page with the sample report, its charts revealed.
void showReports(Session& s) {
  s.signIn();
  ReportSamples::fill(state::read(reportProvider));
  s.showPage(6);
  settle(1800);
}

// The settings page, with or without the clinic-details dialog over it.
void showSettings(Session& s, bool dialog) {
  s.signIn();
  for (ui::ModalDialog* open : s.app.findChildren<ui::ModalDialog*>()) open->closeWith();
  s.showPage(7);
  if (dialog) {
    if (auto* page = s.app.findChild<SettingsPage*>()) ClinicDetailsDialog::open(page);
  }
  settle();
}

// A booking with every symptom filled in and an inline X-ray-like picture.
Appointment sampleDetailedBooking() {
  QImage xray(320, 240, QImage::Format_RGB32);
  xray.fill(QColor(0x12, 0x16, 0x1C));
  {
    QPainter p(&xray);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 6; ++i) {
      p.setBrush(QColor(0xC8, 0xD2, 0xDC, 170 + i * 10));
      p.setPen(Qt::NoPen);
      p.drawRoundedRect(QRectF(28 + i * 46, 60 + (i % 2) * 8, 38, 120), 16, 16);
    }
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  xray.save(&buffer, "PNG");
  return Appointment(
      Appointment::Fields{.id = "65f1c2a9e4b0a1b2c3d4a7f3",
                          .patientName = "Amira Khan",
                          .phoneNumber = "+92 300 5550101",
                          .email = "amira.khan@mail.example",
                          .type = "Root Canal Treatment",
                          .date = "2026-12-17",
                          .time = "11:30 AM",
                          .status = "Scheduled",
                          .doctorName = "Dr. Omar Farooq",
                          .summary = "Sharp pain on the upper left when chewing; sensitive to cold for two weeks.",
                          .toothNumber = "14",
                          .affectedArea = "Upper Left",
                          .painSeverity = "Severe (7/10)",
                          .attachedImage = "data:image/png;base64," + QString::fromLatin1(png.toBase64())});
}

enum class AppointmentDialogShot { Booking, Blocking, Details };

// The appointments page with one of its dialogs over it.
void showAppointmentDialog(Session& s, AppointmentDialogShot which) {
  s.signIn();
  for (ui::ModalDialog* open : s.app.findChildren<ui::ModalDialog*>()) open->closeWith();
  s.showPage(2);
  QWidget* place = s.app.findChild<MainLayout*>();
  if (!place) return;
  switch (which) {
    case AppointmentDialogShot::Booking: AddAppointmentDialog::open(place); break;
    case AppointmentDialogShot::Blocking: AdminAvailabilityDialog::open(place); break;
    case AppointmentDialogShot::Details: AppointmentDetailsDialog::open(place, sampleDetailedBooking()); break;
  }
  settle();
}

// The patients page (the holder's samples in the demo session), with or
// without the add-patient dialog over it.
void showPatients(Session& s, bool dialog) {
  s.signIn();
  for (ui::ModalDialog* open : s.app.findChildren<ui::ModalDialog*>()) open->closeWith();
  s.showPage(1);
  if (dialog) {
    if (auto* page = s.app.findChild<PatientsPage*>()) AddPatientDialog::open(page);
  }
  settle(1200);
}

// The demo session has no bookings to fetch: doctors, a blocked day and
// bookings spread over the coming week, dated from today.
struct AppointmentSamples : AppointmentNotifier {
  static void fill(AppointmentNotifier& holder) {
    using json = nlohmann::ordered_json;
    const QDate today = QDate::currentDate();
    const auto day = [&today](int n) { return today.addDays(n).toString(Qt::ISODate); };
    std::vector<json> doctors = {{{"_id", "doc-1"}, {"name", "Amna Siddiqui"}, {"specialty", "Orthodontics"}},
                                 {{"_id", "doc-2"}, {"name", "Dr. Faisal Rehman"}, {"degree", "BDS, FCPS"}},
                                 {{"_id", "doc-3"}, {"name", "Sara Qureshi"}, {"specialty", "Endodontics"}},
                                 {{"_id", "doc-4"}, {"name", "Dr. Usman Tariq"}},
                                 {{"_id", "doc-5"}, {"name", "Nadia Hussain"}, {"specialty", "Periodontics"}}};
    int blockDay = 1;
    while (today.addDays(blockDay).dayOfWeek() >= 6) ++blockDay;
    std::vector<json> availability = {{{"doctorId", "doc-3"}, {"date", day(blockDay).toStdString()}}};
    struct Row {
      const char* patient;
      const char* type;
      int day;
      const char* time;
      const char* doctorId;
      const char* doctor;
      const char* status;
    };
    const Row rows[] = {
        {"Amira Khan", "Dental Consultation", 0, "10:00 AM", "doc-1", "Dr. Amna Siddiqui", "Scheduled"},
        {"Bilal Ahmed", "Root Canal Treatment", 0, "11:30 AM", "doc-1", "Dr. Amna Siddiqui", "Confirmed"},
        {"Sana Malik", "Teeth Cleaning", 0, "01:00 PM", "doc-1", "Dr. Amna Siddiqui", "Scheduled"},
        {"Omar Sheikh", "Dental Implants", 1, "09:00 AM", "doc-2", "Dr. Faisal Rehman", "In Progress"},
        {"Hina Qureshi", "Orthodontic Assessment", 2, "02:00 PM", "", "Auto", "Scheduled"},
        {"Zara Ali", "Teeth Whitening", 3, "03:30 PM", "doc-4", "Dr. Usman Tariq", "Pending"},
        {"Kamran Javed", "Scaling & Polishing", 4, "10:30 AM", "doc-5", "Nadia Hussain", "Scheduled"},
        {"Layla Siddiqui", "Braces Consultation", 5, "12:00 PM", "doc-2", "Dr. Faisal Rehman", "Cancelled"},
        {"Yusuf Iqbal", "Tooth Extraction", 6, "04:00 PM", "", "", "Scheduled"},
        {"Mariam Aziz", "Crown Fitting", 2, "11:00 AM", "doc-5", "Nadia Hussain", "Scheduled"}};
    std::vector<Appointment> appointments;
    int n = 0;
    for (const Row& r : rows) {
      Appointment::Fields f;
      f.id = QStringLiteral("apt-s%1").arg(++n);
      f.patientName = QString::fromUtf8(r.patient);
      f.type = QString::fromUtf8(r.type);
      f.date = day(r.day);
      f.time = QString::fromUtf8(r.time);
      f.status = QString::fromUtf8(r.status);
      f.doctorId = QString::fromUtf8(r.doctorId);
      f.doctorName = QString::fromUtf8(r.doctor);
      f.phoneNumber = QStringLiteral("+92 300 12345%1").arg(n, 2, 10, QChar('0'));
      f.email = f.patientName.section(' ', 0, 0).toLower() + QStringLiteral("@example.com");
      appointments.push_back(Appointment(f));
    }
    (holder.*(&AppointmentSamples::setState))(holder.state().copyWith({.appointments = std::move(appointments),
                                                                       .doctors = std::move(doctors),
                                                                       .availability = std::move(availability)}));
  }
};

// A booking announced on the realtime connection, as the backend sends it.
nlohmann::ordered_json samplePayload(int n, const char* name) {
  return {{"id", "notice-" + std::to_string(n)}, {"patientName", name}, {"type", "Dental Consultation"}};
}

// Bookings announced earlier in the day and the day before, oldest first,
// each well inside its minute, hour or day so the relative times read the
// same in every picture of the run.
void addSampleNotices() {
  const QDateTime now = QDateTime::currentDateTime();
  NotificationService& notices = NotificationService::instance();
  notices.receiveForTesting(samplePayload(1, "Usman Ali"), now.addSecs(-(26 * 3600 + 600)));
  notices.receiveForTesting(samplePayload(2, "Mariam Javed"), now.addSecs(-(3 * 3600 + 1200)));
  notices.receiveForTesting(samplePayload(3, "Hamza Tariq"), now.addSecs(-(12 * 60 + 30)));
}

// The appointments page with sample bookings, in the grid or the list.
void showAppointments(Session& s, int view) {
  s.signIn();
  for (ui::ModalDialog* open : s.app.findChildren<ui::ModalDialog*>()) open->closeWith();
  s.showPage(2);
  // The page's own fetches end first (nothing answers them), then the samples.
  settle(1200);
  AppointmentSamples::fill(state::read(appointmentProvider));
  if (auto* page = s.app.findChild<AppointmentsPage*>()) emit page->viewSwitch()->pillPressed(view);
  settle();
}

// One set of pictures: how to reach the view from the home page with no
// dialog open, and the widths to take it at. Add a view by adding a row.
struct Shot {
  const char* name;
  std::function<void(Session&)> setup;
  std::vector<int> widths;
  // How long each width is left to rest before its pictures: a layout
  // replaced by the resize starts its animations afresh.
  int restMs = kSettleMs;
  int height = kHeight;
};

const std::vector<Shot>& shots() {
  static const std::vector<Shot> table = {
      {"signin", [](Session& s) { s.signOut(); }, {700, 1000, 1400}},
      {"signup", [](Session& s) { showSignedOutScreen(s, new SignupScreen()); }, {700, 1000, 1400}},
      {"forgot_password", [](Session& s) { showSignedOutScreen(s, new ForgotPasswordScreen()); }, {700, 1000, 1400}},
      {"main", [](Session& s) { s.showPage(0); }, {1000, 1400}},
      {"treatments", [](Session& s) { showTreatments(s); }, {700, 1000, 1400}},
      {"treatment_form",
       [](Session& s) {
         showTreatments(s);
         if (auto* page = s.app.findChild<TreatmentsPage*>()) {
           TreatmentsHeader* header = page->header();
           if (header) emit(header->isWide() ? header->addButton() : header->squareAddButton())->clicked();
         }
         settle();
       },
       {700, 1000, 1400}},
      {"doctors", [](Session& s) { showDoctors(s, DoctorsView::List); }, {700, 1000, 1400}},
      {"doctor_form", [](Session& s) { showDoctors(s, DoctorsView::NewForm); }, {700, 1000, 1400}},
      {"doctor_edit", [](Session& s) { showDoctors(s, DoctorsView::EditForm); }, {700, 1000, 1400}},
      // The dialog first: the page's own row closes it for the rows after.
      {"invoice_dialog", [](Session& s) { showBilling(s, true); }, {700, 1000, 1400}},
      // A laptop's short window: the main action stays in view.
      {"invoice_dialog_short", [](Session& s) { showBilling(s, true); }, {1280}, kSettleMs, 720},
      // Reached by Tab: the main action's focus ring.
      {"invoice_dialog_focus",
       [](Session& s) {
         showBilling(s, true);
         if (auto* button = s.app.findChild<PrimaryButton*>("createInvoiceButton")) {
           button->setFocus(Qt::TabFocusReason);
         }
         settle();
       },
       {1000}},
      {"billing", [](Session& s) { showBilling(s, false); }, {700, 1000, 1400}},
      {"patient_dialog", [](Session& s) { showPatients(s, true); }, {700, 1000, 1400}},
      {"patients", [](Session& s) { showPatients(s, false); }, {700, 1000, 1400}},
      {"booking_dialog",
       [](Session& s) { showAppointmentDialog(s, AppointmentDialogShot::Booking); },
       {700, 1000, 1400}},
      {"availability_dialog",
       [](Session& s) { showAppointmentDialog(s, AppointmentDialogShot::Blocking); },
       {700, 1000, 1400}},
      {"appointment_details_dialog",
       [](Session& s) { showAppointmentDialog(s, AppointmentDialogShot::Details); },
       {700, 1000, 1400}},
      {"reports", [](Session& s) { showReports(s); }, {700, 1000, 1400}},
      {"settings_dialog", [](Session& s) { showSettings(s, true); }, {700, 1000, 1400}},
      {"settings", [](Session& s) { showSettings(s, false); }, {700, 1000, 1400}},
      {"dashboard", [](Session& s) { s.showPage(0); }, {700, 1000, 1400}},
      {"toast_booking",
       [](Session& s) {
         s.showPage(0);
         s.toast(bookingToast());
       },
       {1000}},
      {"appointments_grid", [](Session& s) { showAppointments(s, 0); }, {700, 1000, 1400}},
      {"appointments_list", [](Session& s) { showAppointments(s, 1); }, {700, 1000, 1400}},
      // Pushed pages last: they stay over the main layout.
      {"dental_chart", [](Session& s) { showChart(s, ChartView::SideBySide); }, {700, 1000, 1400}},
      {"dental_chart_carousel", [](Session& s) { showChart(s, ChartView::Carousel); }, {700, 1000, 1400}},
      {"tooth_diagnosis_dialog", [](Session& s) { showChart(s, ChartView::Dialog); }, {700, 1000, 1400}},
      {"notifications",
       [](Session& s) {
         s.showPage(0);
         addSampleNotices();
         if (ui::Navigator* navigator = ui::Navigator::of(s.app.findChild<MainLayout*>())) {
           navigator->popToHome();
           navigator->push(new NotificationsPage());
         }
         settle();
         // One more while the page is open: it stays unread.
         NotificationService::instance().receiveForTesting(samplePayload(4, "Ayesha Khan"),
                                                           QDateTime::currentDateTime());
         settle();
       },
       {700, 1000, 1400}},
  };
  return table;
}

QString fileName(const Shot& shot, int width, bool dark) {
  return QStringLiteral("%1_%2_%3.png").arg(QLatin1String(shot.name)).arg(width).arg(dark ? u"dark"_qs : u"light"_qs);
}

bool save(ToravinAdminApp& app, const QString& file) {
  if (!app.grab().save(file)) {
    std::fprintf(stderr, "could not write %s\n", qPrintable(file));
    return false;
  }
  std::printf("%s\n", qPrintable(file));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && QByteArray(argv[1]) == "--list") {
    for (const Shot& shot : shots()) {
      for (const int width : shot.widths) {
        for (const bool dark : {false, true}) std::printf("%s\n", qPrintable(fileName(shot, width, dark)));
      }
    }
    return 0;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir preferences;
  qputenv("XDG_CONFIG_HOME", preferences.path().toUtf8());
  QApplication application(argc, argv);
  setServerUrlForTesting(nowhereUrl());
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <folder for the PNG files> [shot ...] | --list\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QStringList only;
  for (int i = 2; i < argc; ++i) only << QString::fromLocal8Bit(argv[i]);
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "could not make %s\n", argv[1]);
    return 1;
  }

  // A headless engine registers the bundle's typefaces, as the running
  // application has them.
  EngineProject project{};
  project.assets_path = TORAVIN_ASSET_DIR;
  EngineRef engine = EngineCreate(&project);
  if (!engine) {
    std::fprintf(stderr, "the engine could not be created\n");
    return 1;
  }

  int failures = 0;
  {
    state::Container container;
    state::Container::setCurrent(&container);
    ToravinAdminApp app;
    app.show();
    AuthNotifier& auth = state::read(authProvider);
    while (auth.state().isInitializing) runFor(20);
    Session session{app, auth};
    ThemeNotifier& theme = state::read(themeProvider);
    bool dark = false;
    theme.toggleTheme(dark);

    for (const Shot& shot : shots()) {
      if (!only.isEmpty() && !only.contains(QLatin1String(shot.name))) continue;
      session.clearToasts();
      // A shot may run right after any other (the test takes them in shares),
      // so nothing an earlier one opened or pushed is left over it.
      for (ui::ModalDialog* open : app.findChildren<ui::ModalDialog*>()) open->closeWith();
      // The sign-up and recovery screens stand over the sign-in screen.
      if (ui::Navigator* navigator = ui::Navigator::of(&app)) navigator->popToHome();
      // The set-up runs at the first width, so what it raises (a toast, a
      // dialog) is laid out there already.
      if (!shot.widths.empty()) {
        app.resize(shot.widths.front(), shot.height);
        settle();
      }
      shot.setup(session);
      for (const int width : shot.widths) {
        // The theme left by the previous picture first, then the other one by
        // a switch in place, so both directions are switched live.
        app.resize(width, shot.height);
        settle(shot.restMs);
        waitForCounts();
        for (int i = 0; i < 2; ++i) {
          if (i > 0) {
            dark = !dark;
            theme.toggleTheme(dark);
            settle();
          }
          if (!save(app, QDir(folder).filePath(fileName(shot, width, dark)))) ++failures;
        }
      }
    }
    state::Container::setCurrent(nullptr);
  }
  EngineDestroy(engine);
  return failures == 0 ? 0 : 1;
}
