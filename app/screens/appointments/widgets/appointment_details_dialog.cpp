/*
 * Shows one booking read-only and offers the visit's next steps. The constructor builds a header,
 * a scrolling body of boxes and tiles, and a footer of actions, all from the Appointment copy in
 * appointment_, with texts and colours taken from appointment_details. arrange switches margins,
 * spacing and the doctor/phone row between desktop and mobile. The tooth strip scrolls sideways
 * and is re-centred on its first named tooth whenever its scroll range changes. Each action closes
 * this dialog before handing over: the visit to the appointment holder, the chart to the
 * navigator, the invoice to a new dialog over the same window.
 */
#include "screens/appointments/widgets/appointment_details_dialog.h"

#include <QBoxLayout>
#include <QPointer>
#include <QScrollBar>

#include "core/providers/appointment_provider.h"
#include "core/providers/patient_provider.h"
#include "core/schedule/appointment_details_rules.h"
#include "screens/appointments/widgets/attached_image_view.h"
#include "screens/appointments/widgets/tooth_strip.h"
#include "screens/billing/widgets/add_invoice_dialog.h"
#include "screens/dental_chart/dental_chart_screen.h"
#include "state/state_container.h"
#include "ui/chip.h"
#include "ui/elided_label.h"
#include "ui/flow_layout.h"
#include "ui/icon_button.h"
#include "ui/icon_view.h"
#include "ui/ink_well.h"
#include "ui/modal_dialog.h"
#include "ui/navigator.h"
#include "ui/scroll_area.h"
#include "ui/text_button.h"
#include "ui/text_label.h"
#include "widgets/responsive.h"

namespace {

// Theme lambdas: each maps the current theme to a colour, so borders and panels follow theme
// changes.
const ui::ThemeColor kAppointmentDetailsLine = [](const ui::ThemeData& t) { return t.colorScheme.outlineVariant; };
const ui::ThemeColor kPanel = [](const ui::ThemeData& t) { return t.colorScheme.surfaceContainerLow; };

// A filled action (or outlined, without a fill) of the dialog's last line.
ui::InkWell* actionButton(QWidget* parent, const char* name, const QString& text, const QString& icon,
                          std::optional<QColor> fill, ui::ThemeColor outline = {}) {
  // Icon and label share one ink: white on a filled button, the outline colour on an outlined one.
  auto* button = new ui::InkWell(parent);
  button->setObjectName(name);
  button->setCornerRadius(12);
  button->setMinimumHeight(46);
  button->setCursor(Qt::PointingHandCursor);
  button->setAccessibleName(text);
  const ui::ThemeColor ink = fill ? ui::fixedColor(Qt::white) : outline;
  if (fill) {
    button->setFill(ui::whiteTextFillColor(*fill));
  } else {
    button->setBorder(outline, 1.5);
  }
  auto* row = new QHBoxLayout(button);
  row->setContentsMargins(18, 0, 18, 0);
  row->setSpacing(8);
  row->addWidget(new ui::IconView(icon, 18, ink, button));
  row->addWidget(new ui::TextLabel(text, {14, QFont::DemiBold}, ink, button));
  return button;
}

// A rounded box in a colour's light tint with a border of it.
ui::Card* tintedBox(QWidget* parent, ui::ThemeColor fill, ui::ThemeColor border) {
  // The fill and border are theme colours, so a caller can pass fixed colours or theme-dependent
  // ones.
  auto* box = new ui::Card(parent);
  box->setCornerRadius(14);
  box->setFill(std::move(fill));
  box->setBorder(std::move(border), 1);
  return box;
}

}  // namespace

// Builds the body in display order: treatment, symptoms, date/time, doctor/phone, email and notes.
// The footer is parented to the dialog itself rather than body_.
AppointmentDetailsDialog::AppointmentDetailsDialog(const Appointment& appointment, QWidget* parent)
    : FormDialogCard("appointmentDetailsDialog", kWidth, parent), appointment_(appointment) {
  // As tall as the window allows: the dialog's insets keep its margins.
  setHeightShare(1.0);
  body_ = new QWidget();
  column_ = new QVBoxLayout(body_);
  header_ = _buildHeader();

  column_->addWidget(_buildTreatment());
  column_->addWidget(_buildSymptoms());

  auto* dateTime = new QHBoxLayout();
  dateTime->setSpacing(12);
  dateTime->addWidget(_buildTile("dateTile", "calendar_today", "DATE", appointment_.date()), 1);
  dateTime->addWidget(_buildTile("timeTile", "access_time", "TIME SLOT", appointment_.time()), 1);
  column_->addLayout(dateTime);
  // A QBoxLayout rather than an HBox so that arrange can turn it to a column on mobile.
  doctorPhoneRow_ = new QBoxLayout(QBoxLayout::LeftToRight);
  doctorPhoneRow_->setSpacing(12);
  doctorPhoneRow_->addWidget(
      _buildTile("doctorTile", "person", "ASSIGNED DOCTOR", appointment_details::doctorText(appointment_.doctorName())),
      1);
  doctorPhoneRow_->addWidget(
      _buildTile("phoneTile", "phone", "PATIENT PHONE", appointment_details::phoneText(appointment_.phoneNumber())), 1);
  column_->addLayout(doctorPhoneRow_);
  column_->addWidget(
      _buildTile("emailTile", "email", "PATIENT EMAIL", appointment_details::emailText(appointment_.email())));
  // The notes box only exists when the booking has a summary.
  if (!appointment_.summary().isEmpty()) column_->addWidget(_buildNotes());

  // The actions and "Close" stay in view however far the rest scrolls.
  footer_ = new QWidget(this);
  footer_->setObjectName("detailsFooter");
  footerColumn_ = new QVBoxLayout(footer_);
  footerColumn_->addWidget(_buildActions());
  auto* closeRow = new QHBoxLayout();
  closeRow->addStretch(1);
  auto* close = new ui::TextButton("Close", ui::mutedTextColor(), {}, footer_);
  close->setObjectName("closeDetailsButton");
  connect(close, &ui::InkWell::clicked, this, [this] { _close(); });
  closeRow->addWidget(close);
  footerColumn_->addLayout(closeRow);

  // placeParts comes after header_, body_ and footer_ exist; arrange(false) then sets the desktop
  // spacing, since the layouts above were created without it.
  placeParts("appointmentDetailsScroll");
  arrange(false);
  // Whenever the strip's view changes width: the first tooth the booking names stays in sight.
  connect(stripScroll_->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { _showNamedTooth(); });
}

// Each open builds a new dialog from its own copy of the booking; 16 px side and 24 px top and
// bottom insets.
ui::ModalDialog* AppointmentDetailsDialog::open(QWidget* place, const Appointment& appointment) {
  ui::DialogOptions options;
  options.insets = {16, 24, 16, 24};
  return ui::ModalDialog::open(place, new AppointmentDetailsDialog(appointment), options);
}

// Mobile uses 16 px sides and 12 px gaps, desktop 24 and 16; on mobile the doctor and phone tiles
// stack instead of sharing a row.
void AppointmentDetailsDialog::arrange(bool mobile) {
  const int side = mobile ? 16 : 24;
  const int gap = mobile ? 12 : 16;
  header_->setContentsMargins(side, mobile ? 18 : 24, side, 0);
  column_->setContentsMargins(side, gap, side, 0);
  column_->setSpacing(gap);
  footerColumn_->setContentsMargins(side, gap, side, mobile ? 14 : 20);
  footerColumn_->setSpacing(gap);
  doctorPhoneRow_->setDirection(mobile ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

// firstNamedTooth returns 0 when the booking names no tooth, and the scroll position is then left
// alone.
void AppointmentDetailsDialog::_showNamedTooth() {
  const int tooth = strip_->firstNamedTooth();
  if (tooth == 0) return;
  // Centred when the strip can scroll that far.
  const int centre = strip_->cellRect(tooth).center().x();
  stripScroll_->horizontalScrollBar()->setValue(centre - stripScroll_->viewport()->width() / 2);
}

QWidget* AppointmentDetailsDialog::_buildHeader() {
  auto* header = new QWidget(this);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(14);
  auto* avatar = new ui::Card(header);
  // A radius of half the 52-px side makes the avatar a circle.
  avatar->setCornerRadius(26);
  avatar->setFill(ui::primaryAt(0.12));
  avatar->setFixedSize(52, 52);
  auto* avatarLayout = new QHBoxLayout(avatar);
  avatarLayout->setContentsMargins(0, 0, 0, 0);
  auto* letter = new ui::TextLabel(appointment_details::avatarLetter(appointment_), {22, QFont::Bold},
                                   ui::primaryTextColor(), avatar);
  letter->setObjectName("avatarLetter");
  avatarLayout->addWidget(letter, 0, Qt::AlignCenter);
  row->addWidget(avatar);

  auto* texts = new QVBoxLayout();
  texts->setSpacing(4);
  auto* nameRow = new QHBoxLayout();
  nameRow->setSpacing(10);
  auto* name = new ui::ElidedLabel(appointment_.patientName(), {20, QFont::Bold}, {}, header);
  name->setObjectName("patientName");
  // The badge sits right after the name; a long name gives way with its ellipsis.
  nameRow->addWidget(name);
  nameRow->addWidget(_buildStatusBadge(), 0, Qt::AlignVCenter);
  nameRow->addStretch(1);
  texts->addLayout(nameRow);
  // The ID line carries the shortened ID from appointment_details::shortId, never the full value.
  auto* id = new ui::TextLabel(u"Appointment ID: #"_qs + appointment_details::shortId(appointment_.id()), {13},
                               ui::mutedTextColor(), header);
  id->setObjectName("shortId");
  texts->addWidget(id);
  row->addLayout(texts, 1);
  return header;
}

// Tint, border and text all come from the status colour: a 12% fill, a full-colour border and a
// text colour tinted for contrast.
QWidget* AppointmentDetailsDialog::_buildStatusBadge() {
  const QColor color = appointment_details::statusColor(appointment_.status());
  auto* badge = new ui::Card(body_);
  badge->setObjectName("statusBadge");
  badge->setCornerRadius(12);
  badge->setFill(ui::withAlpha(color, 0.12));
  badge->setBorder(color, 1);
  auto* layout = new QHBoxLayout(badge);
  layout->setContentsMargins(10, 4, 10, 4);
  auto* text =
      new ui::TextLabel(appointment_.status().toUpper(), {11, QFont::Bold, 0.8}, ui::tintTextColor(color), badge);
  text->setObjectName("statusText");
  layout->addWidget(text);
  // Fixed size, so on a narrow header the elided name shrinks instead of the badge.
  badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return badge;
}

QWidget* AppointmentDetailsDialog::_buildTreatment() {
  auto* box = tintedBox(body_, ui::primaryAt(0.06), ui::primaryAt(0.18));
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(16, 12, 16, 12);
  row->setSpacing(12);
  row->addWidget(new ui::IconView("medical_services", 24, ui::primaryIconColor(), box));
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  texts->addWidget(
      new ui::TextLabel("SCHEDULED PROCEDURE / TREATMENT", {11, QFont::Bold, 0.8}, ui::mutedTextColor(), box));
  auto* type = new ui::TextLabel(appointment_.type(), {16, QFont::DemiBold}, {}, box);
  type->setObjectName("treatmentType");
  // Wrapped rather than elided, so a long treatment name stays fully readable.
  type->setWordWrap(true);
  texts->addWidget(type);
  row->addLayout(texts, 1);
  return box;
}

// The tooth chip always appears, reading "General Oral Examination" when no tooth is named; the
// area and severity chips appear only when their fields are non-empty.
QWidget* AppointmentDetailsDialog::_buildSymptoms() {
  auto* box = tintedBox(body_, kPanel, kAppointmentDetailsLine);
  box->setObjectName("symptomsBox");
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(12);
  column->addWidget(
      new ui::TextLabel("VISUAL DENTAL CHART & PAIN LOCATION", {11, QFont::Bold, 0.8}, ui::mutedTextColor(), box));

  auto* chips = new QWidget(box);
  chips->setObjectName("symptomChips");
  auto* flow = new ui::FlowLayout(chips, 8, 8);
  flow->setContentsMargins(0, 0, 0, 0);
  // Captures chips and flow by reference; it is only called within this method.
  const auto addChip = [&](const QString& text, const char* name, std::optional<QColor> color) {
    auto* chip = new ui::Chip(text, {}, chips);
    chip->setObjectName(name);
    chip->setInteractive(false);
    if (color) {
      chip->setForeground(ui::tintTextColor(*color));
      chip->setBorder(*color, 1);
      chip->setFill(ui::withAlpha(*color, 0.1));
    }
    flow->addWidget(chip);
  };
  addChip(appointment_.toothNumber().isEmpty() ? u"General Oral Examination"_qs
                                               : u"Selected: Tooth #"_qs + appointment_.toothNumber(),
          "toothChip", ToothStrip::kAmber);
  if (!appointment_.affectedArea().isEmpty()) addChip(appointment_.affectedArea(), "areaChip", std::nullopt);
  if (!appointment_.painSeverity().isEmpty()) addChip(appointment_.painSeverity(), "severityChip", kSeverityRed);
  column->addWidget(chips);

  // The strip is made without a parent; the scroll area takes it as its content.
  strip_ = new ToothStrip(appointment_.toothNumber());
  stripScroll_ = new ui::ScrollArea(strip_, box);
  stripScroll_->setObjectName("toothStripScroll");
  stripScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  stripScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Not resizable, so the strip keeps its own width and scrolls sideways when wider than the
  // dialog.
  stripScroll_->setWidgetResizable(false);
  stripScroll_->setFixedHeight(ToothStrip::kCellHeight + 14);
  column->addWidget(stripScroll_);

  // The divider and photo row are only added when the booking has an attached image.
  if (!appointment_.attachedImage().isEmpty()) {
    auto* divider = new ui::Card(box);
    divider->setCornerRadius(0);
    divider->setFill(kAppointmentDetailsLine);
    divider->setFixedHeight(1);
    column->addWidget(divider);
    auto* row = new QHBoxLayout();
    row->setSpacing(14);
    auto* thumbnail = new ui::InkWell(box);
    thumbnail->setObjectName("thumbnailButton");
    thumbnail->setCornerRadius(10);
    thumbnail->setFixedSize(kThumbnail, kThumbnail);
    thumbnail->setCursor(Qt::PointingHandCursor);
    auto* thumbLayout = new QHBoxLayout(thumbnail);
    thumbLayout->setContentsMargins(0, 0, 0, 0);
    QWidget* image = _buildAttachedImageWidget(appointment_.attachedImage(), {kThumbnail, kThumbnail}, 10);
    // The image lets mouse events through, so a click reaches the thumbnail's InkWell and opens
    // the preview.
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    thumbLayout->addWidget(image);
    connect(thumbnail, &ui::InkWell::clicked, this, [this] { _showImagePreviewDialog(); });
    row->addWidget(thumbnail);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    texts->addStretch(1);
    texts->addWidget(
        new ui::TextLabel("PATIENT ATTACHED PHOTO / X-RAY", {11, QFont::Bold, 0.8}, ui::mutedTextColor(), box));
    auto* hint = new ui::TextLabel("Click thumbnail to view full resolution image", {13}, {}, box);
    hint->setWordWrap(true);
    texts->addWidget(hint);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    column->addLayout(row);
  }
  return box;
}

// The value is elided, so a long phone number or email keeps the tile to one line.
QWidget* AppointmentDetailsDialog::_buildTile(const char* name, const QString& icon, const QString& caption,
                                              const QString& value) {
  auto* tile = tintedBox(body_, kPanel, kAppointmentDetailsLine);
  tile->setObjectName(name);
  auto* row = new QHBoxLayout(tile);
  row->setContentsMargins(14, 10, 14, 10);
  row->setSpacing(12);
  row->addWidget(new ui::IconView(icon, 20, ui::primaryIconColor(), tile));
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  texts->addWidget(new ui::TextLabel(caption, {11, QFont::DemiBold, 0.6}, ui::mutedTextColor(), tile));
  auto* text = new ui::ElidedLabel(value, {14, QFont::DemiBold}, {}, tile);
  text->setObjectName("value");
  texts->addWidget(text);
  row->addLayout(texts, 1);
  return tile;
}

// A fixed amber, not a theme colour: 10% fill and 40% border, the same in every theme.
QWidget* AppointmentDetailsDialog::_buildNotes() {
  auto* box = tintedBox(body_, ui::fixedColor(ui::withAlpha(kNotesAmber, 0.1)),
                        ui::fixedColor(ui::withAlpha(kNotesAmber, 0.4)));
  box->setObjectName("notesBox");
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(16, 12, 16, 12);
  column->setSpacing(6);
  column->addWidget(
      new ui::TextLabel("CLINICAL NOTES & INSTRUCTIONS", {11, QFont::Bold, 0.8}, ui::tintTextColor(kNotesAmber), box));
  auto* notes = new ui::TextLabel(appointment_.summary(), {14}, {}, box);
  notes->setObjectName("notesText");
  notes->setWordWrap(true);
  column->addWidget(notes);
  return box;
}

// The flow layout wraps the buttons onto more lines when the footer is narrow. "Complete Visit" is
// left out for a booking already completed.
QWidget* AppointmentDetailsDialog::_buildActions() {
  auto* actions = new QWidget(footer_);
  actions->setObjectName("detailActions");
  auto* flow = new ui::FlowLayout(actions, 10, 10);
  flow->setContentsMargins(0, 4, 0, 0);
  if (!appointment_details::isCompleted(appointment_.status())) {
    auto* complete = actionButton(actions, "completeVisitButton", "Complete Visit", "check_circle", kCompleteGreen);
    connect(complete, &ui::InkWell::clicked, this, [this] { _completeVisit(); });
    flow->addWidget(complete);
  }
  auto* chart = actionButton(actions, "odontogramButton", "Full Dental Odontogram", "grid_view", kChartBlue);
  connect(chart, &ui::InkWell::clicked, this, [this] { _openOdontogram(); });
  flow->addWidget(chart);
  auto* invoice = actionButton(actions, "createInvoiceButton", "Create Invoice", "receipt_long", std::nullopt,
                               ui::primaryTextColor());
  connect(invoice, &ui::InkWell::clicked, this, [this] { _createInvoice(); });
  flow->addWidget(invoice);
  return actions;
}

// Creates the view without a parent; each caller places it, in the thumbnail's layout or on the
// preview.
QWidget* AppointmentDetailsDialog::_buildAttachedImageWidget(const QString& source, QSize size, qreal radius) {
  return new AttachedImageView(source, size, radius);
}

// Opens the full-size image in a second modal over this dialog, which stays open beneath it.
void AppointmentDetailsDialog::_showImagePreviewDialog() {
  auto* preview = new QWidget();
  preview->setObjectName("imagePreview");
  preview->setFixedSize(kPreview, kPreview);
  auto* image = _buildAttachedImageWidget(appointment_.attachedImage(), {kPreview, kPreview}, 16);
  image->setParent(preview);
  image->move(0, 0);
  auto* close = new ui::IconButton("close", ui::fixedColor(Qt::white), 26, 44, preview);
  close->setObjectName("closePreviewButton");
  close->setToolTip("Close");
  // The 44-px button sits 8 px from the top and right edges: kPreview - 52 + 44 = kPreview - 8.
  close->move(kPreview - 52, 8);
  close->raise();
  QPointer<QWidget> content(preview);
  // The QPointer keeps a click after the preview was destroyed from reaching a dangling widget; it
  // closes only the preview's modal.
  connect(close, &ui::InkWell::clicked, preview, [content] {
    if (auto* dialog = content ? ui::ModalDialog::of(content) : nullptr) dialog->closeWith();
  });
  ui::ModalDialog::open(this, preview);
}

void AppointmentDetailsDialog::_completeVisit() {
  // Not awaited: the holder tells the outcome, and this dialog is gone by then.
  state::read(appointmentProvider).completeAppointment(appointment_.id());
  // Closes right away rather than waiting for the holder's answer.
  _close();
}

// The navigator and the patient are both looked up while the dialog is still in the window, and
// the chart is pushed only after the close.
void AppointmentDetailsDialog::_openOdontogram() {
  QPointer<ui::Navigator> navigator = ui::Navigator::of(this);
  const Patient patient = appointment_details::patientFor(appointment_, state::read(patientProvider).state().patients);
  _close();
  if (navigator) navigator->push(new DentalChartScreen(patient));
}

void AppointmentDetailsDialog::_createInvoice() {
  QPointer<QWidget> place = window();
  // The window is captured before the close, and the invoice dialog opens over that same window.
  _close();
  if (place) AddInvoiceDialog::open(place);
}
