'use strict';
// The clinic the local run opens on: a small practice whose bookings fall in
// the week the grid shows from today, and whose accounts are the build's demo
// accounts, so the sign-in screen's own chips sign in against it.

const { chartTeeth } = require('./clinic');

const DAY_MS = 86400000;

// YYYY-MM-DD of the local calendar date, as the booking dialog sends it.
function localDate(date) {
  const pad = (n) => String(n).padStart(2, '0');
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

// The next `count` weekdays from `from` on (the grid closes weekends).
function weekdaysFrom(from, count) {
  const days = [];
  for (let at = new Date(from.getFullYear(), from.getMonth(), from.getDate()); days.length < count;
    at = new Date(at.getFullYear(), at.getMonth(), at.getDate() + 1)) {
    if (at.getDay() !== 0 && at.getDay() !== 6) days.push(at);
  }
  return days;
}

// "email:password" pairs separated by ";", as the build setting writes them.
function parseAccounts(text) {
  return String(text || '')
    .split(';')
    .map((pair) => pair.trim())
    .filter((pair) => pair.includes(':'))
    .map((pair) => {
      const at = pair.indexOf(':');
      return { email: pair.slice(0, at).trim().toLowerCase(), password: pair.slice(at + 1) };
    });
}

const DOCTORS = [
  ['dr-201', 'Dr. Ayesha Rahman', 'ayesha.rahman', 'BDS, FCPS - Orthodontics', 46, 18, 3000],
  ['dr-202', 'Dr. Imran Qazi', 'imran.qazi', 'BDS, MDS - Endodontics', 39, 11, 2500],
  ['dr-203', 'Dr. Nadia Hussain', 'nadia.hussain', 'BDS, MSc - Periodontics', 35, 8, 2000],
  ['dr-204', 'Dr. Farhan Sheikh', 'farhan.sheikh', 'BDS, FCPS - Oral Surgery', 51, 24, 3500],
];

const PATIENTS = [
  ['pt-101', 'Amira Khan', 'Female', '1990-04-12', '+92 300 5550101', '14 Garden Town, Lahore'],
  ['pt-102', 'Bilal Ahmed', 'Male', '1984-09-30', '+92 301 5550102', '7 Model Colony, Karachi'],
  ['pt-103', 'Sana Malik', 'Female', '1996-01-08', '+92 302 5550103', '3 Civil Lines, Multan'],
  ['pt-104', 'Usman Tariq', 'Male', '1978-06-21', '+92 303 5550104', '22 Satellite Town, Rawalpindi'],
  ['pt-105', 'Zara Iqbal', 'Female', '2001-11-02', '+92 304 5550105', '9 Cantt, Peshawar'],
  ['pt-106', 'Hamza Yousaf', 'Male', '1969-03-15', '+92 305 5550106', '41 Johar Town, Lahore'],
  ['pt-107', 'Mehwish Raza', 'Female', '1988-08-27', '+92 306 5550107', '5 Clifton, Karachi'],
  ['pt-108', 'Ali Hassan', 'Male', '2012-05-19', '+92 307 5550108', '18 F-7, Islamabad'],
];

const TREATMENTS = [
  ['tr-401', 'Teeth Cleaning', 'Scaling and polishing', 'Preventive', 3000, 30],
  ['tr-402', 'Root Canal Treatment', 'Single-root canal therapy', 'Endodontics', 15000, 90],
  ['tr-403', 'Dental Implant', 'Titanium implant with crown', 'Surgery', 85000, 120],
  ['tr-404', 'Teeth Whitening', 'In-office whitening', 'Cosmetic', 12000, 60],
  ['tr-405', 'Composite Filling', 'Tooth-coloured filling', 'Restorative', 5000, 45],
  ['tr-406', 'Dental Consultation', 'Examination and treatment plan', 'General', 1500, 20],
];

function demoClinicSeed(accountsText, now = new Date()) {
  const accounts = parseAccounts(accountsText);
  const users = accounts.map((account, i) => ({
    _id: `usr-${901 + i}`, name: i === 0 ? 'Clinic Administrator' : `Clinic Manager ${i}`, email: account.email,
    password: account.password, role: 'admin' }));

  const doctors = DOCTORS.map(([_id, name, mail, degree, age, experience, fee]) => ({
    _id, name, email: `${mail}@toravin.example`, phoneNumber: `+92 333 55${_id.slice(3)}0`, degree,
    specialization: degree, age, experience, consultationFee: fee, role: 'doctor', profileImage: null,
    degreeImage: null, nicImage: null }));

  const iso = (date) => date.toISOString();
  const daysAgo = (n) => new Date(now.getTime() - n * DAY_MS);
  const patients = PATIENTS.map(([_id, name, gender, born, phone, address], i) => ({
    _id, name, email: `${name.toLowerCase().replace(' ', '.')}@mail.example`, phone, address,
    dateOfBirth: `${born}T00:00:00.000Z`, gender, status: i === 7 ? 'Inactive' : 'Active',
    lastVisit: iso(daysAgo(3 + i * 4)), createdAt: iso(daysAgo(60 + i * 9)) }));

  const treatments = TREATMENTS.map(([_id, name, description, category, cost, durationInMinutes]) => ({
    _id, name, description, category, cost, durationInMinutes, isActive: true }));

  // Bookings over the shown week, two or three a weekday, each with its doctor.
  const times = ['09:30 AM', '11:00 AM', '02:00 PM', '04:30 PM'];
  const appointments = [];
  let next = 301;
  weekdaysFrom(now, 5).forEach((day, d) => {
    for (let k = 0; k < 2 + (d % 2); k++) {
      const patient = patients[(d * 3 + k) % patients.length];
      const doctor = doctors[(d + k) % doctors.length];
      const treatment = treatments[(d * 2 + k) % treatments.length];
      appointments.push({
        _id: `ap-${next++}`, patientName: patient.name, phoneNumber: patient.phone, email: patient.email,
        type: treatment.name, date: localDate(day), time: times[(d + k * 2) % times.length],
        status: k === 0 ? 'Confirmed' : 'Scheduled', doctorName: doctor.name, doctorId: doctor._id,
        notes: '', createdAt: iso(daysAgo(2)) });
    }
  });
  // Two visits done earlier, billed below.
  for (const [patient, doctor, treatment, ago] of [[0, 0, 3, 6], [1, 1, 1, 12]]) {
    appointments.push({
      _id: `ap-${next++}`, patientName: patients[patient].name, phoneNumber: patients[patient].phone,
      email: patients[patient].email, type: treatments[treatment].name, date: localDate(daysAgo(ago)),
      time: '10:00 AM', status: 'Completed', doctorName: doctors[doctor].name, doctorId: doctors[doctor]._id,
      notes: '', createdAt: iso(daysAgo(ago + 5)) });
  }

  // One doctor away for a day of the week.
  const away = weekdaysFrom(now, 4)[3];
  const availability = [
    { _id: 'av-701', doctorId: 'dr-203', date: localDate(away), timeSlot: null, reason: 'Conference' },
  ];

  const invoice = (n, patient, treatment, status, ago, method) => ({
    _id: `inv-${n}`, patientId: patients[patient]._id, patientName: patients[patient].name,
    treatmentId: treatments[treatment]._id, treatmentName: treatments[treatment].name,
    amount: treatments[treatment].cost, status, paymentMethod: method, invoiceDate: iso(daysAgo(ago)),
    dueDate: iso(daysAgo(ago - 7)) });
  const invoices = [
    invoice(501, 0, 3, 'paid', 6, 'card'),
    invoice(502, 1, 1, 'pending', 12, 'cash'),
    invoice(503, 2, 0, 'overdue', 40, null),
    invoice(504, 3, 4, 'paid', 20, 'cash'),
    invoice(505, 4, 5, 'paid', 9, 'card'),
  ];

  const charts = [
    { _id: 'dc-801', patientId: 'pt-101', generalNotes: 'Sensitive to cold on the upper left.',
      teeth: chartTeeth({
        3: { condition: 'cavity', surfaces: ['O'], notes: 'Small occlusal lesion', plannedTreatment: 'Filling' },
        14: { condition: 'filled', surfaces: ['M', 'O'], notes: 'Composite' },
        19: { condition: 'crown', notes: 'Porcelain crown' },
        30: { condition: 'rct', plannedTreatment: 'Crown after root canal' },
      }), updatedAt: iso(daysAgo(6)) },
    { _id: 'dc-802', patientId: 'pt-102', generalNotes: '',
      teeth: chartTeeth({ 1: { condition: 'missing' }, 17: { condition: 'missing' }, 31: { condition: 'cavity' } }),
      updatedAt: iso(daysAgo(12)) },
  ];

  const notifications = [
    { _id: 'nt-601', title: 'New appointment', message: `${appointments[0].patientName} booked a ${appointments[0].type}`,
      type: 'appointment', isRead: false, createdAt: iso(daysAgo(1)) },
  ];

  const settings = {
    clinicName: 'Toravin Dental Care', address: '221 Canal View, Lahore', phone: '+92 42 3577 1100',
    email: 'front-desk@toravin.example', openingTime: '09:00 AM', closingTime: '06:00 PM',
    workingDays: ['Mon', 'Tue', 'Wed', 'Thu', 'Fri'], logoUrl: null,
  };

  const paid = invoices.filter((x) => x.status === 'paid');
  const revenue = paid.reduce((sum, x) => sum + x.amount, 0);
  const months = [];
  for (let m = 5; m >= 0; m--) {
    const at = new Date(now.getFullYear(), now.getMonth() - m, 1);
    months.push({ month: at.toLocaleString('en-US', { month: 'short' }), revenue: 20000 + ((m * 7919) % 30000) });
  }
  months[months.length - 1].revenue = revenue;
  const report = {
    stats: [
      { title: 'Total Revenue', value: `PKR ${revenue.toLocaleString('en-US')}`, trend: '+12.5%', isPositive: true,
        icon: 'payments_outlined', color: '#10B981' },
      { title: 'New Patients', value: String(patients.length), trend: '+2', isPositive: true,
        icon: 'person_add_outlined', color: '#6366F1' },
      { title: 'Appointments', value: String(appointments.length), trend: '+5%', isPositive: true,
        icon: 'trending_up_rounded', color: '#F59E0B' },
      { title: 'Completion Rate', value: '15%', trend: '+3%', isPositive: true,
        icon: 'check_circle_outline_rounded', color: '#3B82F6' },
    ],
    trends: months,
    distribution: [
      { name: 'Teeth Cleaning', value: 35, color: '#1E88E5' },
      { name: 'Root Canal Treatment', value: 25, color: '#43A047' },
      { name: 'Composite Filling', value: 22, color: '#FB8C00' },
      { name: 'Teeth Whitening', value: 18, color: '#8E24AA' },
    ],
  };

  return {
    data: { users, patients, doctors, appointments, availability, treatments, invoices, notifications, settings,
      charts },
    report,
  };
}

module.exports = { demoClinicSeed, localDate, weekdaysFrom };
