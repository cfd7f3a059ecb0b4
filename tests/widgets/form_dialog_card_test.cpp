// The form dialogs by keyboard, as staff at the desk use them, against the
// fake backend in a real window: the first field has the focus on opening,
// Tab runs through the fields in reading order and stays in the dialog, Enter
// in a single-line field sends the form once however often it is pressed,
// Escape closes it without sending, the main action stays in view in a short
// window, the date and time pickers take arrow keys and typed values, and the
// focused control shows a ring that stands out in both themes.
#include <functional>

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTimeEdit>
#include <QtTest>
#include <nlohmann/json.hpp>

#include "page_test_case.h"
#include "request_barrier.h"
#include "screens/appointments/widgets/add_appointment_dialog.h"
#include "screens/appointments/widgets/admin_availability_dialog.h"
#include "screens/appointments/widgets/time_of_day_picker.h"
#include "screens/billing/widgets/add_invoice_dialog.h"
#include "screens/patients/widgets/add_patient_dialog.h"
#include "theme/app_theme.h"
#include "ui/modal_dialog.h"
#include "ui/text_label.h"
#include "wcag_contrast.h"
#include "widgets/custom_text_field.h"
#include "widgets/due_date_picker.h"
#include "widgets/primary_button.h"

using json = nlohmann::ordered_json;

namespace {

// One form dialog: how it opens, its stops in Tab order from its first field
// (which comes round again), what makes it valid, the single-line field Enter
// is pressed in, and where it sends.
struct FormCase {
  const char* name;
  std::function<ui::ModalDialog*(QWidget*)> open;
  QStringList stops;
  std::function<void(QWidget*)> fill;
  const char* enterField;
  QString path;
};

void typeInto(QWidget* form, const char* name, const QString& text) {
  auto* field = form->findChild<CustomTextField*>(name);
  QLineEdit* edit = field ? field->lineEdit() : form->findChild<QLineEdit*>(name);
  QVERIFY2(edit, name);
  edit->clear();
  QTest::keyClicks(edit, text);
}

const std::vector<FormCase>& formCases() {
  static const std::vector<FormCase> cases = {
      {"booking",
       [](QWidget* place) { return AddAppointmentDialog::open(place); },
       {"patientNameField", "phoneField", "emailField", "treatmentPicker", "doctorPicker", "dateCard", "timeCard",
        "confirmBookingButton", "closeBookingDialog"},
       [](QWidget* form) { typeInto(form, "patientNameField", "Sadia Noor"); },
       "phoneField",
       "/api/appointments"},
      {"availability",
       [](QWidget* place) { return AdminAvailabilityDialog::open(place); },
       {"blockDoctorPicker", "blockDateCard", "blockSlotPicker", "blockReasonField", "blockCancelButton",
        "confirmBlockButton", "closeAvailabilityDialog"},
       [](QWidget* form) {
         auto* doctors = form->findChild<QComboBox*>("blockDoctorPicker");
         QTRY_COMPARE_WITH_TIMEOUT(doctors->count(), 1, 10000);
         doctors->setCurrentIndex(0);
         emit doctors->activated(0);
         typeInto(form, "blockReasonField", "Surgery");
       },
       "blockReasonField",
       "/api/availability"},
      {"invoice",
       [](QWidget* place) { return AddInvoiceDialog::open(place); },
       {"patientNameField", "treatmentField", "amountField", "statusPicker", "paymentMethodPicker", "dueDateTile",
        "createInvoiceButton", "closeInvoiceDialog"},
       [](QWidget* form) {
         typeInto(form, "patientNameField", "Sadia Noor");
         typeInto(form, "treatmentField", "Scaling & Polishing");
         typeInto(form, "amountField", "5000");
       },
       "amountField",
       "/api/billing"},
      {"add patient",
       [](QWidget* place) { return AddPatientDialog::open(place); },
       {"fullNameField", "phoneField", "emailField", "ageField", "genderPicker", "registerPatientButton",
        "closePatientDialog"},
       [](QWidget* form) { typeInto(form, "fullNameField", "Zara Khan"); },
       "emailField",
       "/api/patients"},
  };
  return cases;
}

// The named control that holds the keyboard focus (a field's inner editor
// counts as the field).
QString focusedFormControl() {
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
    if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_")) return w->objectName();
  }
  return {};
}

void pressFormKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = QApplication::focusWidget();
  QVERIFY2(target, "nothing has the keyboard focus");
  QTest::keyClick(target, Qt::Key(key), modifiers);
}

void addFormRows() {
  QTest::addColumn<int>("form");
  for (int i = 0; i < int(formCases().size()); ++i) QTest::newRow(formCases()[i].name) << i;
}

}  // namespace

class FormDialogCardTest : public QObject, PageTestCase {
  Q_OBJECT

  QPointer<ui::ModalDialog> dialog_;

  QWidget* openForm(const FormCase& c, int width = 1000, int height = 900) {
    frame_ = makeFrame(width, height);
    frame_->setHome(new QWidget());
    frame_->activateWindow();
    if (!QTest::qWaitForWindowActive(frame_.get())) qWarning("the frame did not become active");
    dialog_ = c.open(frame_->home());
    if (!dialog_) return nullptr;
    QWidget* form = dialog_->content();
    if (!QTest::qWaitFor([form] { return form->isVisible(); }, 10000)) return nullptr;
    return form;
  }
  int sent(const QString& path) { return requestCount("POST", path); }

 private slots:
  void initTestCase() { QVERIFY(startBackend()); }
  void init() {
    beginCase();
    backend_.script("GET", "/api/doctors", 200, json::array({{{"_id", "dr-301"}, {"name", "Dr. Hina Baig"}}}), 0, 100);
    backend_.script("GET", "/api/patients", 200, json::array(), 0, 100);
    backend_.script("GET", "/api/treatments", 200, json::array(), 0, 100);
  }
  void cleanup() {
    ui::Theme::instance().setCurrent(AppTheme::lightTheme());
    endCase();
  }

  void firstFieldHasTheFocusOnOpening_data() { addFormRows(); }
  void firstFieldHasTheFocusOnOpening() {
    QFETCH(int, form);
    const FormCase& c = formCases()[size_t(form)];
    QVERIFY(openForm(c));
    QTRY_COMPARE(focusedFormControl(), c.stops.front());
  }

  void tabRunsThroughTheFieldsInReadingOrder_data() { addFormRows(); }
  void tabRunsThroughTheFieldsInReadingOrder() {
    QFETCH(int, form);
    const FormCase& c = formCases()[size_t(form)];
    QWidget* shown = openForm(c);
    QVERIFY(shown);
    // Valid first: a main action that cannot run is no stop.
    c.fill(shown);
    QVERIFY(barrier::passRequests());
    QTRY_COMPARE(focusedFormControl(), c.stops.front());
    // A field's Enter does not move the focus here: only typing did.
    shown->findChild<QWidget*>(c.stops.front())->setFocus(Qt::OtherFocusReason);
    // The invoice form's picker of registered patients leads it once they
    // have come.
    QStringList stops = c.stops;
    if (QWidget* picker = shown->findChild<QWidget*>("patientPicker"); picker && picker->isVisible()) {
      stops.prepend("patientPicker");
    }
    const qsizetype start = stops.indexOf(c.stops.front());
    const QStringList fromStart = stops.mid(start) + stops.mid(0, start);
    QStringList forward;
    for (int i = 0; i < stops.size(); ++i) {
      pressFormKey(Qt::Key_Tab);
      forward << focusedFormControl();
    }
    // Round to the first field again, never to what lies beneath the dialog.
    QCOMPARE(forward, fromStart.mid(1) << fromStart.front());
    QStringList backward;
    for (int i = 0; i < stops.size(); ++i) {
      pressFormKey(Qt::Key_Backtab, Qt::ShiftModifier);
      backward.prepend(focusedFormControl());
    }
    QCOMPARE(backward, fromStart);
  }

  // Enter in a single-line field sends the form; pressed again while the
  // answer is out it sends nothing more.
  void enterInAFieldSendsOnce_data() { addFormRows(); }
  void enterInAFieldSendsOnce() {
    QFETCH(int, form);
    const FormCase& c = formCases()[size_t(form)];
    backend_.scriptHeld("POST", c.path, 500, {{"error", "held"}});
    QWidget* shown = openForm(c);
    QVERIFY(shown);
    c.fill(shown);
    QWidget* field = shown->findChild<QWidget*>(c.enterField);
    QVERIFY(field);
    field->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(focusedFormControl(), QString(c.enterField));
    pressFormKey(Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(sent(c.path), 1, 10000);
    pressFormKey(Qt::Key_Enter, Qt::KeypadModifier);
    pressFormKey(Qt::Key_Return);
    QVERIFY(barrier::passRequests());
    QCOMPARE(sent(c.path), 1);
    QCOMPARE(backend_.releaseHeld(), 1);
  }

  void escapeClosesWithoutSending_data() { addFormRows(); }
  void escapeClosesWithoutSending() {
    QFETCH(int, form);
    const FormCase& c = formCases()[size_t(form)];
    QWidget* shown = openForm(c);
    QVERIFY(shown);
    c.fill(shown);
    shown->findChild<QWidget*>(c.enterField)->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(focusedFormControl(), QString(c.enterField));
    pressFormKey(Qt::Key_Escape);
    QTRY_VERIFY(!dialog_ || dialog_->isClosed());
    QVERIFY(barrier::passRequests());
    QCOMPARE(sent(c.path), 0);
  }

  // In a window 720 high the main action is in view, the body scrolled to its top.
  void mainActionStaysInView_data() { addFormRows(); }
  void mainActionStaysInView() {
    QFETCH(int, form);
    const FormCase& c = formCases()[size_t(form)];
    QWidget* shown = openForm(c, 1280, 720);
    QVERIFY(shown);
    auto* action = shown->findChild<PrimaryButton*>(c.stops[c.stops.size() - 2]);
    QVERIFY(action);
    QTRY_VERIFY(action->isVisible());
    QTRY_VERIFY(dialog_->appearance() >= 1.0);
    const QRect inFrame(action->mapTo(frame_.get(), QPoint(0, 0)), action->size());
    QVERIFY2(shown->geometry().contains(inFrame) && frame_->rect().contains(inFrame),
             qPrintable(QStringLiteral("the button lies at %1,%2 %3x%4")
                            .arg(inFrame.x())
                            .arg(inFrame.y())
                            .arg(inFrame.width())
                            .arg(inFrame.height())));
  }

  // The date field's calendar takes the arrow keys and Enter; each dialog's.
  void dateFieldTakesArrowKeys_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("card");
    QTest::newRow("booking") << 0 << "dateCard";
    QTest::newRow("availability") << 1 << "blockDateCard";
    QTest::newRow("invoice due date") << 2 << "dueDateTile";
  }
  void dateFieldTakesArrowKeys() {
    QFETCH(int, form);
    QFETCH(QString, card);
    QWidget* shown = openForm(formCases()[size_t(form)]);
    QVERIFY(shown);
    auto* tile = shown->findChild<ui::InkWell*>(card);
    QVERIFY(tile);
    QString before;
    for (auto* label : tile->findChildren<ui::TextLabel*>()) before += label->text();
    tile->setFocus(Qt::TabFocusReason);
    pressFormKey(Qt::Key_Return);
    QPointer<DueDatePicker> picker;
    QTRY_VERIFY((picker = frame_->findChild<DueDatePicker*>()));
    // The calendar has the keyboard at once: no click first.
    QTRY_VERIFY(picker->calendar()->isAncestorOf(QApplication::focusWidget()));
    const QDate start = picker->calendar()->selectedDate();
    pressFormKey(Qt::Key_Right);
    QCOMPARE(picker->calendar()->selectedDate(), start.addDays(1));
    pressFormKey(Qt::Key_Down);
    QCOMPARE(picker->calendar()->selectedDate(), start.addDays(8));
    pressFormKey(Qt::Key_Return);
    QTRY_VERIFY(!picker);
    QString after;
    for (auto* label : tile->findChildren<ui::TextLabel*>()) after += label->text();
    QVERIFY2(after != before, qPrintable(after));
    QVERIFY2(after.contains(QString::number(start.addDays(8).day())), qPrintable(after));
    // Back in the form, where the date was.
    QTRY_COMPARE(focusedFormControl(), card);
  }

  // The booking's time is typed, stepped with the arrows and taken with Enter;
  // Escape in the picker keeps the booking's time and its dialog.
  void timeFieldTakesTypedValues() {
    QWidget* shown = openForm(formCases()[0]);
    QVERIFY(shown);
    auto* card = shown->findChild<ui::InkWell*>("timeCard");
    card->setFocus(Qt::TabFocusReason);
    pressFormKey(Qt::Key_Return);
    QPointer<TimeOfDayPicker> picker;
    QTRY_VERIFY((picker = frame_->findChild<TimeOfDayPicker*>()));
    QTRY_VERIFY(picker->editor()->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == picker->editor());
    // Each full section moves on to the next (the hour, the minutes, the half
    // of the day); Shift+Tab goes back to the minutes, which the arrows step.
    QTest::keyClicks(QApplication::focusWidget(), "0945");
    const QTime typed = picker->editor()->time();
    QCOMPARE(typed.hour() % 12, 9);
    QCOMPARE(typed.minute(), 45);
    pressFormKey(Qt::Key_Backtab, Qt::ShiftModifier);
    pressFormKey(Qt::Key_Up);
    const QTime turned = picker->editor()->time();
    QCOMPARE(turned, QTime(typed.hour(), 46));
    pressFormKey(Qt::Key_Return);
    QTRY_VERIFY(!picker);
    const QString shownTime = AddAppointmentDialog::timeText(turned);
    QCOMPARE(shown->findChild<ui::TextLabel*>("timeCardValue")->text(), shownTime);

    pressFormKey(Qt::Key_Return);
    QTRY_VERIFY((picker = frame_->findChild<TimeOfDayPicker*>()));
    QTRY_VERIFY(picker->editor()->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == picker->editor());
    pressFormKey(Qt::Key_Up);
    pressFormKey(Qt::Key_Escape);
    QTRY_VERIFY(!picker);
    QCOMPARE(shown->findChild<ui::TextLabel*>("timeCardValue")->text(), shownTime);
    QVERIFY(dialog_ && !dialog_->isClosed());
  }

  // A control reached by Tab shows a ring 3:1 against the card around it,
  // and a focused field's border does too, in both themes.
  void focusRingStandsOut_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  void focusRingStandsOut() {
    QFETCH(bool, dark);
    QWidget* shown = openForm(formCases()[3]);
    QVERIFY(shown);
    frame_->setThemeMode(dark ? ui::ThemeMode::Dark : ui::ThemeMode::Light);
    const ui::ThemeData& theme = dark ? AppTheme::darkTheme() : AppTheme::lightTheme();
    QTRY_COMPARE(ui::Theme::current().brightness, theme.brightness);
    QTRY_VERIFY(dialog_->appearance() >= 1.0);
    const QColor card = theme.colorScheme.surface;

    auto* field = shown->findChild<CustomTextField*>("fullNameField");
    QTRY_VERIFY(field->lineEdit()->hasFocus());
    QWidget* box = field->lineEdit()->parentWidget();
    const QImage fieldImage = box->grab().toImage();
    const int mid = fieldImage.height() / 2;
    const double fieldEdge = wcag::strongestContrastIn(fieldImage, QRect(0, mid - 2, 3, 5), card);
    QVERIFY2(fieldEdge >= AppTheme::kNonTextContrast, qPrintable(QString::number(fieldEdge)));

    auto* button = shown->findChild<PrimaryButton*>("registerPatientButton");
    button->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(button->showsFocus());
    const QImage image = button->grab().toImage();
    const qreal dpr = image.devicePixelRatio();
    const int y = int(image.height() / 2);
    // The ring along the edge against the card outside, and against the
    // band that parts it from the fill inside.
    const double ring = wcag::strongestContrastIn(image, QRect(0, y - 2, int(2 * dpr), 5), card);
    QVERIFY2(ring >= AppTheme::kNonTextContrast, qPrintable(QString::number(ring)));
    const QColor ringColour = image.pixelColor(int(dpr), y);
    const double againstFill = wcag::contrast(ringColour, button->backgroundColor());
    const double againstBand = wcag::contrast(ringColour, image.pixelColor(int(3 * dpr), y));
    QVERIFY2(std::max(againstFill, againstBand) >= AppTheme::kNonTextContrast,
             qPrintable(QStringLiteral("%1 / %2").arg(againstFill).arg(againstBand)));
  }
};

QTEST_MAIN(FormDialogCardTest)
#include "form_dialog_card_test.moc"
