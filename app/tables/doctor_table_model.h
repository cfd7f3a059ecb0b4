// The doctors shown on the doctors page, one row each, in the order given.
// Rows are replaced by id: a new list removes, inserts and changes only the
// rows that differ, and resets only when most of them do.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QAbstractListModel>
#include <QHash>
#include <QString>

#include "core/models/doctor_model.h"

class DoctorTableModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role {
    IdRole = Qt::UserRole + 1,
    NameRole,
    SpecialtyRole,
    ShortIdRole,          // "ID: " and the last six characters, upper-cased
    ExperienceRole,       // years, 0 when absent
    FeeRole,              // 0 when absent
    TableExperienceRole,  // "8+ Years"
    CardExperienceRole,   // "8 Yrs"
    FeeTextRole,          // "Rs. 80"
    EmailRole,
    ContactLineRole,   // the phone, "No Phone" when absent
    HasPhonePillRole,  // a phone that is present and not empty
    PhoneRole,
    InitialRole,   // the name's first letter after its title, upper-cased; empty for an empty name
    ImageUrlRole,  // the photo's full address; invalid when there is none
  };

  explicit DoctorTableModel(QObject* parent = nullptr);

  // The doctors whose name, specialty or id contains `query`, both sides
  // lower-cased, untrimmed; all of them for an empty query. Keeps the order.
  static std::vector<DoctorModel> filter(const std::vector<DoctorModel>& doctors, const QString& query);
  static QString shortId(const QString& id);
  static QString tableExperience(const DoctorModel& doctor);
  static QString cardExperience(const DoctorModel& doctor);
  static QString feeText(const DoctorModel& doctor);

  void setDoctors(std::vector<DoctorModel> doctors);
  const std::vector<DoctorModel>& doctors() const { return doctors_; }
  const DoctorModel& doctorAt(int row) const { return doctors_.at(size_t(row)); }
  // The row of the doctor with `id`, -1 when not shown.
  int rowOf(const QString& id) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  enum class Nesting { No, Reset, Applied };
  void reset(std::vector<DoctorModel> doctors);
  Nesting applyNested(std::vector<DoctorModel>& next);
  bool applyByIds(std::vector<DoctorModel>& next);
  void takeChanges(const std::vector<DoctorModel>& next);

  std::vector<DoctorModel> doctors_;
  // Whether two of the rows share an id, once worked out: rows a search
  // narrows keep it false, so typing needs no sorted copy of every id.
  std::optional<bool> repeatedIds_;
};
