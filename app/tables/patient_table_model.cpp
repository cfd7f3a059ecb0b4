#include "tables/patient_table_model.h"

#include <QSet>

#include "tables/patient_texts.h"

namespace {

bool samePatient(const Patient& a, const Patient& b) {
  return a.id() == b.id() && a.name() == b.name() && a.email() == b.email() && a.phone() == b.phone() &&
         a.address() == b.address() && a.dateOfBirth() == b.dateOfBirth() && a.gender() == b.gender() &&
         a.status() == b.status() && a.avatar() == b.avatar() && a.lastVisit() == b.lastVisit();
}

bool uniqueIds(const std::vector<Patient>& patients, QSet<QString>& ids) {
  ids.reserve(qsizetype(patients.size()));
  for (const Patient& patient : patients) {
    if (ids.contains(patient.id())) return false;
    ids.insert(patient.id());
  }
  return true;
}

char searchAscii(const Patient& p) {
  return patient_texts::isAscii(p.name()) && patient_texts::isAscii(p.id()) && patient_texts::isAscii(p.phone());
}

QVariant optionalText(const std::optional<QString>& text) { return text ? QVariant(*text) : QVariant(); }

}  // namespace

PatientTableModel::PatientTableModel(QObject* parent) : QAbstractListModel(parent) {}

void PatientTableModel::setPatients(std::vector<Patient> patients) {
  // A first fill is a reset: views and proxies build their rows once.
  if (!patients_.empty() && merge(patients)) return;
  beginResetModel();
  ascii_.clear();
  ascii_.reserve(patients.size());
  for (const Patient& patient : patients) ascii_.push_back(searchAscii(patient));
  patients_ = std::move(patients);
  endResetModel();
}

void PatientTableModel::setAppointments(const std::vector<Appointment>& appointments) {
  appointments_ = appointments;
  openByPhone_.clear();
  openByName_.clear();
  const auto keep = [this](QHash<QString, int>& best, const QString& key, int i) {
    const auto it = best.find(key);
    if (it == best.end()) {
      best.insert(key, i);
    } else if (appointments_[size_t(i)].date() > appointments_[size_t(*it)].date()) {
      *it = i;
    }
  };
  for (int i = 0; i < int(appointments_.size()); ++i) {
    const Appointment& a = appointments_[size_t(i)];
    if (!patient_texts::isOpen(a)) continue;
    if (!a.phoneNumber().isEmpty()) keep(openByPhone_, a.phoneNumber(), i);  // an empty phone matches nobody
    keep(openByName_, a.patientName(), i);
  }
  if (!patients_.empty()) emit dataChanged(index(0), index(int(patients_.size()) - 1), {OpenBookingRole});
}

QVariant PatientTableModel::openBooking(const Patient& patient) const {
  const auto byPhone = openByPhone_.constFind(patient.phone());
  const auto byName = openByName_.constFind(patient.name());
  int best = -1;
  if (byPhone != openByPhone_.constEnd()) best = *byPhone;
  if (byName != openByName_.constEnd()) {
    const int other = *byName;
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
  QSet<QString> oldIds, newIds;
  if (!uniqueIds(patients_, oldIds) || !uniqueIds(next, newIds)) return false;
  // The rows that stay must keep their order.
  int kept = 0;
  {
    QHash<QString, int> position;
    for (size_t i = 0; i < next.size(); ++i) position.insert(next[i].id(), int(i));
    int last = -1;
    for (const Patient& patient : patients_) {
      const auto it = position.constFind(patient.id());
      if (it == position.constEnd()) continue;
      if (*it < last) return false;
      last = *it;
      ++kept;
    }
  }
  const int changes = int(patients_.size()) - kept + int(next.size()) - kept;
  if (changes * 2 > int(std::max(patients_.size(), next.size()))) return false;

  // Removals, from the bottom up, in contiguous ranges.
  for (int row = int(patients_.size()) - 1; row >= 0;) {
    if (newIds.contains(patients_[size_t(row)].id())) {
      --row;
      continue;
    }
    int first = row;
    while (first > 0 && !newIds.contains(patients_[size_t(first - 1)].id())) --first;
    beginRemoveRows({}, first, row);
    patients_.erase(patients_.begin() + first, patients_.begin() + row + 1);
    ascii_.erase(ascii_.begin() + first, ascii_.begin() + row + 1);
    endRemoveRows();
    row = first - 1;
  }
  // Insertions and updates, top down: row i must end up holding next[i].
  for (size_t i = 0; i < next.size();) {
    if (i < patients_.size() && patients_[i].id() == next[i].id()) {
      if (!samePatient(patients_[i], next[i])) replaceRow(int(i), std::move(next[i]));
      ++i;
      continue;
    }
    size_t end = i;
    while (end < next.size() && !oldIds.contains(next[end].id())) ++end;
    beginInsertRows({}, int(i), int(end) - 1);
    for (size_t k = i; k < end; ++k) {
      ascii_.insert(ascii_.begin() + qsizetype(k), searchAscii(next[k]));
      patients_.insert(patients_.begin() + qsizetype(k), std::move(next[k]));
    }
    endInsertRows();
    i = end;
  }
  return true;
}

void PatientTableModel::replaceRow(int row, Patient patient) {
  ascii_[size_t(row)] = searchAscii(patient);
  patients_[size_t(row)] = std::move(patient);
  const QModelIndex at = index(row);
  emit dataChanged(at, at);
}

bool PatientTableModel::passesAt(int row, const QString& loweredQuery, bool asciiQuery) const {
  const Patient& p = patients_[size_t(row)];
  if (loweredQuery.isEmpty()) return true;
  // Plain ASCII on both sides: a case-blind search finds what lowering would.
  if (asciiQuery && ascii_[size_t(row)]) {
    return p.name().contains(loweredQuery, Qt::CaseInsensitive) || p.id().contains(loweredQuery, Qt::CaseInsensitive) ||
           p.phone().contains(loweredQuery, Qt::CaseInsensitive);
  }
  return patient_texts::passes(p, loweredQuery);
}

int PatientTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(patients_.size());
}

QVariant PatientTableModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const Patient& p = patients_[size_t(index.row())];
  switch (role) {
    case Qt::DisplayRole:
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
    case OpenBookingRole: return openBooking(p);
    default: return {};
  }
}

QHash<int, QByteArray> PatientTableModel::roleNames() const {
  QHash<int, QByteArray> names = QAbstractListModel::roleNames();
  names.insert({{IdRole, "patientId"}, {NameRole, "name"}, {PhoneRole, "phone"}, {StatusRole, "status"},
                {GenderRole, "gender"}, {AgeTextRole, "ageText"}, {CardInitialsRole, "cardInitials"},
                {AvatarTextRole, "avatarText"}, {IdChipRole, "idChip"}, {CardLastVisitRole, "cardLastVisit"},
                {TableLastVisitRole, "tableLastVisit"}, {OpenBookingRole, "openBooking"}});
  return names;
}
