// One booking in full: patient, status, short identifier, treatment, the
// symptoms that came with it, schedule, doctor, contacts and notes; from here
// staff complete the visit, open the patient's chart or start an invoice.
#pragma once

#include "core/models/appointment_model.h"
#include "widgets/form_dialog_card.h"

class QBoxLayout;
class QScrollArea;
class ToothStrip;

namespace ui {
class ModalDialog;
}

class AppointmentDetailsDialog : public FormDialogCard {
  Q_OBJECT
 public:
  static constexpr int kWidth = 620;
  static constexpr int kThumbnail = 64;
  static constexpr int kPreview = 500;
  static inline const QColor kCompleteGreen{0x10, 0xB9, 0x81};
  static inline const QColor kChartBlue{0x0E, 0xA5, 0xE9};
  static inline const QColor kNotesAmber{0xF5, 0x9E, 0x0B};
  static inline const QColor kSeverityRed{0xEF, 0x44, 0x44};

  explicit AppointmentDetailsDialog(const Appointment& appointment, QWidget* parent = nullptr);

  // Opens the dialog for `appointment` over the window that holds `place`.
  static ui::ModalDialog* open(QWidget* place, const Appointment& appointment);

  const Appointment& appointment() const { return appointment_; }

 protected:
  void arrange(bool mobile) override;

 private:
  QWidget* _buildHeader();
  QWidget* _buildStatusBadge();
  QWidget* _buildTreatment();
  QWidget* _buildSymptoms();
  QWidget* _buildTile(const char* name, const QString& icon, const QString& caption, const QString& value);
  QWidget* _buildNotes();
  QWidget* _buildActions();
  QWidget* _buildAttachedImageWidget(const QString& source, QSize size, qreal radius);
  void _showImagePreviewDialog();
  void _showNamedTooth();
  void _completeVisit();
  void _openOdontogram();
  void _createInvoice();

  Appointment appointment_;
  QBoxLayout* column_ = nullptr;
  QBoxLayout* footerColumn_ = nullptr;
  QBoxLayout* doctorPhoneRow_ = nullptr;
  ToothStrip* strip_ = nullptr;
  QScrollArea* stripScroll_ = nullptr;
};
