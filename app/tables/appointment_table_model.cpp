/*
 * Serves appointments to the appointments page as a flat list model with display roles: a
 * formatted date, doctor text and highlight, an upper-cased status and a status colour.
 * setAppointments merges a new list into the rows by id, with sameAppointment deciding whether a
 * row changed. It resets the model when there are no rows yet or when merge returns false.
 */
#include "tables/appointment_table_model.h"

#include <QLocale>

#include "core/models/iso_date.h"

namespace {

bool sameAppointment(const Appointment& a, const Appointment& b) {
  // A row counts as unchanged only when every field compared here is equal.
  return a.id() == b.id() && a.patientName() == b.patientName() && a.phoneNumber() == b.phoneNumber() &&
         a.email() == b.email() && a.type() == b.type() && a.date() == b.date() && a.time() == b.time() &&
         a.status() == b.status() && a.doctorName() == b.doctorName() && a.doctorId() == b.doctorId() &&
         a.summary() == b.summary() && a.toothNumber() == b.toothNumber() && a.affectedArea() == b.affectedArea() &&
         a.painLocation() == b.painLocation() && a.painSeverity() == b.painSeverity() &&
         a.attachedImage() == b.attachedImage();
}

}  // namespace

AppointmentTableModel::AppointmentTableModel(QObject* parent) : MergingListModel(parent) {}

void AppointmentTableModel::setAppointments(std::vector<Appointment> appointments) {
  // An empty model has nothing to merge into, so it resets directly.
  if (!appointments_.empty() && merge(appointments)) return;
  beginResetModel();
  appointments_ = std::move(appointments);
  endResetModel();
}

bool AppointmentTableModel::merge(std::vector<Appointment>& next) {
  // Most rows changed (a search typed on): one reset is cheaper for the view
  // than a run of removals or insertions for every few rows.
  return merge_by_id::merge(appointments_, next, true, sameAppointment, rowSteps());
}

int AppointmentTableModel::rowCount(const QModelIndex& parent) const {
  // This is a flat list, so a valid parent has no children.
  return parent.isValid() ? 0 : int(appointments_.size());
}

QString AppointmentTableModel::formatDate(const QString& date) {
  const auto moment = iso_date::parse(date);
  // Text that fails to parse, or parses to an invalid moment, is shown as given.
  if (!moment || !moment->isValid()) return date;
  // A fixed English (US) locale keeps the abbreviated month independent of the system locale; the
  // day has no leading zero.
  return QLocale(QLocale::English, QLocale::UnitedStates).toString(moment->date(), QStringLiteral("MMM d, yyyy"));
}

QColor AppointmentTableModel::statusColor(const QString& status) {
  // Compared lowered, so case does not matter; any other status, empty included, gets the last
  // colour.
  const QString s = status.toLower();
  if (s == QLatin1String("completed")) return QColor(0x4C, 0xAF, 0x50);
  if (s == QLatin1String("cancelled")) return QColor(0xF4, 0x43, 0x36);
  if (s == QLatin1String("in progress")) return QColor(0xFF, 0x98, 0x00);
  return QColor(0x21, 0x96, 0xF3);
}

QVariant AppointmentTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Appointment& a = appointments_[size_t(index.row())];
  switch (role) {
    // Display falls through to the patient name.
    case Qt::DisplayRole:
    case PatientNameRole: return a.patientName();
    case IdRole: return a.id();
    case InitialRole: return a.initial();
    case TypeRole: return a.type();
    case PhoneRole: return a.phoneNumber();
    case EmailRole: return a.email();
    case DateTextRole: return formatDate(a.date());
    case TimeRole: return a.time();
    case DoctorTextRole: return a.doctorName().isEmpty() ? QStringLiteral("Unassigned") : a.doctorName();
    // True when no doctor is named or the name is Auto.
    case DoctorHighlightRole: return a.doctorName().isEmpty() || a.doctorName() == QLatin1String("Auto");
    case StatusTextRole: return a.status().toUpper();
    case StatusColorRole: return statusColor(a.status());
    default: return {};
  }
}

QHash<int, QByteArray> AppointmentTableModel::roleNames() const {
  return {{IdRole, "id"},
          {InitialRole, "initial"},
          {PatientNameRole, "patientName"},
          {TypeRole, "type"},
          {PhoneRole, "phone"},
          {EmailRole, "email"},
          {DateTextRole, "dateText"},
          {TimeRole, "time"},
          {DoctorTextRole, "doctorText"},
          {DoctorHighlightRole, "doctorHighlight"},
          {StatusTextRole, "statusText"},
          {StatusColorRole, "statusColor"}};
}
