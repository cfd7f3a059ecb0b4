#include "tables/doctor_table_model.h"

#include <algorithm>

#include <QSet>

#include "core/constants/api_constants.h"
#include "core/models/record_text.h"
#include "tables/incremental_search.h"

namespace {

// More separate insert or remove runs than this and a reset is cheaper for the views.
constexpr int kMaxRuns = 32;

bool sameDoctor(const DoctorModel& a, const DoctorModel& b) {
  return a.id() == b.id() && a.name() == b.name() && a.email() == b.email() && a.phoneNumber() == b.phoneNumber() &&
         a.specialty() == b.specialty() && a.age() == b.age() && a.degree() == b.degree() &&
         a.profileImage() == b.profileImage() && a.degreeImage() == b.degreeImage() && a.nicImage() == b.nicImage() &&
         a.experience() == b.experience() && a.consultationFee() == b.consultationFee();
}

bool hasRepeatedIds(const std::vector<DoctorModel>& doctors) {
  std::vector<const QString*> ids;
  ids.reserve(doctors.size());
  for (const DoctorModel& doctor : doctors) ids.push_back(&doctor.id());
  std::sort(ids.begin(), ids.end(), [](const QString* a, const QString* b) { return *a < *b; });
  return std::adjacent_find(ids.begin(), ids.end(), [](const QString* a, const QString* b) { return *a == *b; }) !=
         ids.end();
}

template <class T>
QString numberOrZero(const std::optional<T>& value) {
  return QString::number(value.value_or(0));
}

}  // namespace

DoctorTableModel::DoctorTableModel(QObject* parent) : QAbstractListModel(parent) {}

std::vector<DoctorModel> DoctorTableModel::filter(const std::vector<DoctorModel>& doctors, const QString& query) {
  if (query.isEmpty()) return doctors;
  const QString needle = query.toLower();
  std::vector<DoctorModel> kept;
  for (const DoctorModel& d : doctors) {
    if (IncrementalSearch::contains(d.name(), needle) || IncrementalSearch::contains(d.specialty(), needle) ||
        IncrementalSearch::contains(d.id(), needle)) {
      kept.push_back(d);
    }
  }
  return kept;
}

QString DoctorTableModel::shortId(const QString& id) {
  return u"ID: "_qs + (id.size() < 6 ? id : id.right(6)).toUpper();
}

QString DoctorTableModel::tableExperience(const DoctorModel& doctor) {
  return numberOrZero(doctor.experience()) + u"+ Years"_qs;
}

QString DoctorTableModel::cardExperience(const DoctorModel& doctor) {
  return numberOrZero(doctor.experience()) + u" Yrs"_qs;
}

QString DoctorTableModel::feeText(const DoctorModel& doctor) {
  return u"Rs. "_qs + numberOrZero(doctor.consultationFee());
}

int DoctorTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(doctors_.size()); }

int DoctorTableModel::rowOf(const QString& id) const {
  for (size_t i = 0; i < doctors_.size(); ++i) {
    if (doctors_[i].id() == id) return int(i);
  }
  return -1;
}

QVariant DoctorTableModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const DoctorModel& d = doctors_[size_t(index.row())];
  switch (role) {
    case Qt::DisplayRole:
    case NameRole: return d.name();
    case IdRole: return d.id();
    case SpecialtyRole: return d.specialty();
    case ShortIdRole: return shortId(d.id());
    case ExperienceRole: return qlonglong(d.experience().value_or(0));
    case FeeRole: return qlonglong(d.consultationFee().value_or(0));
    case TableExperienceRole: return tableExperience(d);
    case CardExperienceRole: return cardExperience(d);
    case FeeTextRole: return feeText(d);
    case EmailRole: return d.email();
    case ContactLineRole: return d.phoneNumber() ? *d.phoneNumber() : u"No Phone"_qs;
    case HasPhonePillRole: return d.phoneNumber().has_value() && !d.phoneNumber()->isEmpty();
    case PhoneRole: return d.phoneNumber().value_or(QString());
    case InitialRole: return d.name().isEmpty() ? QString() : record_text::doctorInitial(d.name());
    case ImageUrlRole: {
      const std::optional<QString> url = ApiConstants::formatImageUrl(d.profileImage());
      return url ? QVariant(*url) : QVariant();
    }
    default: return {};
  }
}

QHash<int, QByteArray> DoctorTableModel::roleNames() const {
  return {{IdRole, "id"},           {NameRole, "name"},       {SpecialtyRole, "specialty"},
          {ShortIdRole, "shortId"}, {FeeTextRole, "feeText"}, {EmailRole, "email"},
          {PhoneRole, "phone"},     {InitialRole, "initial"}, {ImageUrlRole, "imageUrl"}};
}

void DoctorTableModel::reset(std::vector<DoctorModel> doctors) {
  beginResetModel();
  doctors_ = std::move(doctors);
  repeatedIds_.reset();
  endResetModel();
}

void DoctorTableModel::setDoctors(std::vector<DoctorModel> doctors) {
  if (doctors_.empty()) {
    reset(std::move(doctors));
    return;
  }
  const Nesting nesting = applyNested(doctors);
  if (nesting == Nesting::Applied) return;
  if (nesting == Nesting::Reset || !applyByIds(doctors)) reset(std::move(doctors));
}

// A search typed on or taken back narrows or widens the shown list: the rows
// keep their order and only some go or come back. Told by one pass over both
// lists, without the tables by id a general change needs. The same verdict
// as applyByIds on such a change.
DoctorTableModel::Nesting DoctorTableModel::applyNested(std::vector<DoctorModel>& next) {
  const bool narrower = next.size() <= doctors_.size();
  const std::vector<DoctorModel>& longer = narrower ? doctors_ : next;
  const std::vector<DoctorModel>& shorter = narrower ? next : doctors_;
  int runs = 0;
  size_t matched = 0;
  bool inRun = false;
  for (const DoctorModel& doctor : longer) {
    if (matched < shorter.size() && doctor.id() == shorter[matched].id()) {
      ++matched;
      inRun = false;
    } else {
      if (!inRun) ++runs;
      inRun = true;
    }
  }
  if (matched != shorter.size()) return Nesting::No;
  if ((longer.size() - shorter.size()) * 2 > longer.size() || runs > kMaxRuns) return Nesting::Reset;
  // Fewer rows of a list without repeated ids have none either.
  if (!narrower || !repeatedIds_) repeatedIds_ = hasRepeatedIds(longer);
  if (*repeatedIds_) return Nesting::Reset;
  // Where the lists part at `row`, the rows of the longer up to the end of the run the shorter lacks.
  const auto missingRun = [](const std::vector<DoctorModel>& more, const std::vector<DoctorModel>& fewer, size_t row) {
    size_t end = row;
    while (end < more.size() && (row >= fewer.size() || more[end].id() != fewer[row].id())) ++end;
    return end;
  };
  for (size_t row = 0; row < longer.size();) {
    if (row < shorter.size() && longer[row].id() == shorter[row].id()) {
      ++row;
    } else if (narrower) {
      const size_t end = missingRun(doctors_, next, row);
      beginRemoveRows({}, int(row), int(end) - 1);
      doctors_.erase(doctors_.begin() + qsizetype(row), doctors_.begin() + qsizetype(end));
      endRemoveRows();
    } else {
      const size_t end = missingRun(next, doctors_, row);
      beginInsertRows({}, int(row), int(end) - 1);
      doctors_.insert(doctors_.begin() + qsizetype(row), next.begin() + qsizetype(row), next.begin() + qsizetype(end));
      endInsertRows();
      row = end;
    }
  }
  takeChanges(next);
  return Nesting::Applied;
}

// The rows hold the ids of `next` in its order: the other fields follow it.
void DoctorTableModel::takeChanges(const std::vector<DoctorModel>& next) {
  int changedFirst = -1, changedLast = -1;
  for (size_t i = 0; i < next.size(); ++i) {
    if (!sameDoctor(doctors_[i], next[i])) {
      doctors_[i] = next[i];
      if (changedFirst < 0) changedFirst = int(i);
      changedLast = int(i);
    } else if (changedFirst >= 0) {
      emit dataChanged(index(changedFirst), index(changedLast));
      changedFirst = changedLast = -1;
    }
  }
  if (changedFirst >= 0) emit dataChanged(index(changedFirst), index(changedLast));
}

// Removes the rows whose id is gone, inserts the new ones where they belong
// and reports changed rows; false (nothing done) when ids repeat, the kept
// rows change order or the change is too large to be worth it.
bool DoctorTableModel::applyByIds(std::vector<DoctorModel>& next) {
  if (doctors_.empty()) return false;
  repeatedIds_.reset();
  // Looked up only here, so no index by id is kept beside the rows.
  QSet<QString> current;
  current.reserve(qsizetype(doctors_.size()));
  for (const DoctorModel& doctor : doctors_) {
    if (current.contains(doctor.id())) return false;
    current.insert(doctor.id());
  }
  QHash<QString, int> nextRow;
  nextRow.reserve(qsizetype(next.size()));
  for (size_t i = 0; i < next.size(); ++i) {
    if (nextRow.contains(next[i].id())) return false;
    nextRow.insert(next[i].id(), int(i));
  }
  // The kept rows must keep their order.
  int removed = 0, removeRuns = 0, last = -1;
  bool inRun = false;
  for (const DoctorModel& doctor : doctors_) {
    const auto found = nextRow.constFind(doctor.id());
    if (found == nextRow.constEnd()) {
      ++removed;
      if (!inRun) ++removeRuns;
      inRun = true;
      continue;
    }
    inRun = false;
    if (*found < last) return false;
    last = *found;
  }
  const int kept = int(doctors_.size()) - removed;
  const int inserted = int(next.size()) - kept;
  const int largest = int(std::max(doctors_.size(), next.size()));
  if ((removed + inserted) * 2 > largest || removeRuns > kMaxRuns) return false;
  int insertRuns = 0;
  inRun = false;
  for (const DoctorModel& doctor : next) {
    const bool isNew = !current.contains(doctor.id());
    if (isNew && !inRun) ++insertRuns;
    inRun = isNew;
  }
  if (insertRuns > kMaxRuns) return false;

  // Removals from the bottom up, one call per run.
  for (int row = int(doctors_.size()) - 1; row >= 0;) {
    if (nextRow.contains(doctors_[size_t(row)].id())) {
      --row;
      continue;
    }
    int first = row;
    while (first > 0 && !nextRow.contains(doctors_[size_t(first - 1)].id())) --first;
    beginRemoveRows({}, first, row);
    doctors_.erase(doctors_.begin() + first, doctors_.begin() + row + 1);
    endRemoveRows();
    row = first - 1;
  }
  // Now every row is in `next`, in its order: insert the missing runs, note the changes.
  QSet<QString> present;
  for (const DoctorModel& doctor : doctors_) present.insert(doctor.id());
  for (size_t i = 0; i < next.size();) {
    if (!present.contains(next[i].id())) {
      size_t end = i;
      while (end < next.size() && !present.contains(next[end].id())) ++end;
      beginInsertRows({}, int(i), int(end) - 1);
      doctors_.insert(doctors_.begin() + qsizetype(i), next.begin() + qsizetype(i), next.begin() + qsizetype(end));
      endInsertRows();
      i = end;
      continue;
    }
    ++i;
  }
  takeChanges(next);
  return true;
}
