/*
 * Presents patients as a list model, merging each new list by identifier. Each row also carries
 * the latest open appointment its patient owns. That owner index is built lazily from patients and
 * appointments through BookingOwners and dropped when either list is replaced wholesale. After a
 * merge it is rebuilt only if a view already read it.
 */
#include "tables/patient_table_model.h"

#include "tables/patient_texts.h"

namespace {

bool samePatient(const Patient& a, const Patient& b) {
  return a.id() == b.id() && a.name() == b.name() && a.email() == b.email() && a.phone() == b.phone() &&
         a.address() == b.address() && a.dateOfBirth() == b.dateOfBirth() && a.gender() == b.gender() &&
         a.status() == b.status() && a.avatar() == b.avatar() && a.lastVisit() == b.lastVisit();
}

QVariant optionalText(const std::optional<QString>& text) { return text ? QVariant(*text) : QVariant(); }

}  // namespace

PatientTableModel::PatientTableModel(QObject* parent) : MergingListModel(parent) {}

void PatientTableModel::setPatients(std::vector<Patient> patients) {
  // A first fill is a reset: views and proxies build their rows once.
  if (patients_.empty() || !merge(patients)) {
    beginResetModel();
    patients_ = std::move(patients);
    open_.reset();
    endResetModel();
    return;
  }
  // Who owns a booking follows the patients too: a second patient of a name
  // takes it from the first. Rows the merge changed have been told already;
  // open bookings no view has read need no telling.
  if (!open_) return;
  // The old map is kept only to compare with the rebuilt one; the signal goes out only when some
  // owner key now maps to another booking.
  const QHash<QString, int> before = std::move(open_->byOwner);
  open_ = indexOpenBookings();
  if (open_->byOwner != before && !patients_.empty()) {
    // One signal over every row, limited to OpenBookingRole, since any patient's booking may have
    // moved.
    emit dataChanged(index(0), index(int(patients_.size()) - 1), {OpenBookingRole});
  }
}

void PatientTableModel::setAppointments(const std::vector<Appointment>& appointments) {
  appointments_ = appointments;
  // Dropped so the next read rebuilds it; any row's open booking may now differ, hence one signal
  // over all rows.
  open_.reset();
  if (!patients_.empty()) emit dataChanged(index(0), index(int(patients_.size()) - 1), {OpenBookingRole});
}

PatientTableModel::OpenBookings PatientTableModel::indexOpenBookings() const {
  OpenBookings open{BookingOwners(patients_, BookingOwners::Names::Exact, appointments_), {}};
  for (int i = 0; i < int(appointments_.size()); ++i) {
    const Appointment& a = appointments_[size_t(i)];
    // Only bookings isOpen accepts are filed, and one whose owner key comes back empty is skipped.
    if (!patient_texts::isOpen(a)) continue;
    const QString key = open.owners.ownerOf(a.phoneNumber(), a.patientName()).key;
    if (key.isEmpty()) continue;
    const auto it = open.byOwner.find(key);
    if (it == open.byOwner.end()) {
      open.byOwner.insert(key, i);
    } else if (a.date() > appointments_[size_t(*it)].date()) {
      *it = i;
    }
  }
  return open;
}

const PatientTableModel::OpenBookings& PatientTableModel::openBookings() const {
  // open_ is mutable so this const accessor can fill the cache on first use.
  if (!open_) open_ = indexOpenBookings();
  return *open_;
}

QVariant PatientTableModel::openBooking(const Patient& patient) const {
  const OpenBookings& open = openBookings();
  int best = -1;
  // A patient may have several owner keys. Among their bookings the greatest date wins, ties going
  // to the lower appointment index, the same rule indexOpenBookings keeps per key.
  for (const QString& key : open.owners.keysOf(patient)) {
    const auto it = open.byOwner.constFind(key);
    if (it == open.byOwner.constEnd()) continue;
    const int other = *it;
    if (best < 0) {
      best = other;
    } else {
      const QString& a = appointments_[size_t(best)].date();
      const QString& b = appointments_[size_t(other)].date();
      if (b > a || (b == a && other < best)) best = other;
    }
  }
  if (best < 0) return {};
  return appointments_[size_t(best)].id();
}

bool PatientTableModel::merge(std::vector<Patient>& next) {
  return merge_by_id::merge(patients_, next, true, samePatient, rowSteps());
}

int PatientTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(patients_.size());
}

QVariant PatientTableModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const Patient& p = patients_[size_t(index.row())];
  switch (role) {
    case Qt::DisplayRole:
    // DisplayRole falls through to the name.
    case NameRole: return p.name();
    case IdRole: return p.id();
    case PhoneRole: return p.phone();
    case StatusRole: return optionalText(p.status());
    case GenderRole: return optionalText(p.gender());
    case AgeTextRole: return patient_texts::ageText(p.age());
    case CardInitialsRole: return patient_texts::cardInitials(p);
    case AvatarTextRole: return p.avatar().value_or(QString());
    case IdChipRole: return patient_texts::idChip(p.id());
    case CardLastVisitRole: return patient_texts::cardLastVisit(p.lastVisit());
    case TableLastVisitRole: return patient_texts::tableLastVisit(p.lastVisit());
    // The first read of this role builds the open-booking index for every patient.
    case OpenBookingRole: return openBooking(p);
    default: return {};
  }
}

QHash<int, QByteArray> PatientTableModel::roleNames() const {
  QHash<int, QByteArray> names = QAbstractListModel::roleNames();
  names.insert({{IdRole, "patientId"},
                {NameRole, "name"},
                {PhoneRole, "phone"},
                {StatusRole, "status"},
                {GenderRole, "gender"},
                {AgeTextRole, "ageText"},
                {CardInitialsRole, "cardInitials"},
                {AvatarTextRole, "avatarText"},
                {IdChipRole, "idChip"},
                {CardLastVisitRole, "cardLastVisit"},
                {TableLastVisitRole, "tableLastVisit"},
                {OpenBookingRole, "openBooking"}});
  return names;
}
