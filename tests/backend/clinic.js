'use strict';
// The small in-memory clinic behind the default answers: fixed identifiers and
// dates, so tests can name them; changes live until the next reset.

function defaultData() {
  return {
    users: [
      { _id: 'usr-901', name: 'Dr. Hina Qureshi', email: 'hina.qureshi@toravin.example',
        password: 'clinic-pass-901', role: 'doctor' },
      { _id: 'usr-902', name: 'Front Desk', email: 'frontdesk@toravin.example',
        password: 'desk-pass-902', role: 'admin' },
    ],
    patients: [
      { _id: 'pt-101', name: 'Amira Khan', email: 'amira.khan@mail.example', phone: '+92 300 5550101',
        address: '14 Garden Town, Lahore', dateOfBirth: '1990-04-12T00:00:00.000Z', gender: 'Female',
        status: 'Active', lastVisit: '2026-05-04T10:00:00.000Z', createdAt: '2025-11-02T09:15:00.000Z' },
      { _id: 'pt-102', name: 'Bilal Ahmed', email: 'bilal.ahmed@mail.example', phone: '+92 301 5550102',
        address: '7 Model Colony, Karachi', dateOfBirth: '1984-09-30T00:00:00.000Z', gender: 'Male',
        status: 'Active', lastVisit: '2026-04-21T15:30:00.000Z', createdAt: '2025-12-14T11:40:00.000Z' },
      { _id: 'pt-103', name: 'Sana Malik', email: null, phone: '+92 302 5550103',
        address: null, dateOfBirth: null, gender: 'Female',
        status: 'Inactive', lastVisit: null, createdAt: '2026-01-20T08:05:00.000Z' },
    ],
    doctors: [
      { _id: 'dr-201', name: 'Dr. Omar Farooq', email: 'omar.farooq@toravin.example', phoneNumber: '+92 333 5550201',
        degree: 'BDS, FCPS - Orthodontics', specialization: 'BDS, FCPS - Orthodontics', age: 44, experience: 15,
        consultationFee: 2500, role: 'doctor', profileImage: 'uploads/dr-201-profile.png',
        degreeImage: 'uploads/dr-201-degree.png', nicImage: 'uploads/dr-201-nic.png' },
      { _id: 'dr-202', name: 'Dr. Layla Siddiqui', email: 'layla.siddiqui@toravin.example', phoneNumber: '+92 334 5550202',
        degree: 'BDS, MDS - Endodontics', specialization: 'BDS, MDS - Endodontics', age: 37, experience: 9,
        consultationFee: 2000, role: 'doctor', profileImage: null, degreeImage: null, nicImage: null },
      { _id: 'dr-203', name: 'Dr. Kamran Javed', email: 'kamran.javed@toravin.example', phoneNumber: null,
        degree: 'BDS', specialization: 'BDS', age: null, experience: null,
        consultationFee: null, role: 'doctor', profileImage: null, degreeImage: null, nicImage: null },
    ],
    appointments: [
      { _id: 'ap-301', patientName: 'Amira Khan', phoneNumber: '+92 300 5550101', email: 'amira.khan@mail.example',
        type: 'Teeth Cleaning', date: '2026-05-11', time: '10:00 AM', status: 'Scheduled',
        doctorName: 'Dr. Omar Farooq', doctorId: 'dr-201', notes: 'Six-monthly cleaning',
        createdAt: '2026-05-01T09:00:00.000Z' },
      { _id: 'ap-302', patientName: 'Bilal Ahmed', phoneNumber: '+92 301 5550102', email: 'bilal.ahmed@mail.example',
        type: 'Root Canal Treatment', date: '2026-05-11', time: '02:00 PM', status: 'Confirmed',
        doctorName: 'Dr. Layla Siddiqui', doctorId: 'dr-202', notes: 'Second sitting',
        createdAt: '2026-05-02T12:30:00.000Z' },
      { _id: 'ap-303', patientName: 'Sana Malik', phoneNumber: '+92 302 5550103', email: '',
        type: 'Dental Consultation', date: '2026-05-12', time: '11:30 AM', status: 'Scheduled',
        doctorName: 'Unassigned', doctorId: '', notes: 'Pain when chewing',
        toothNumber: 14, affectedArea: 'Upper Left', painLocation: 'Molar', painSeverity: 7,
        attachedImage: 'uploads/ap-303-xray.png', createdAt: '2026-05-03T18:45:00.000Z' },
      { _id: 'ap-304', patientName: 'Amira Khan', phoneNumber: '+92 300 5550101', email: 'amira.khan@mail.example',
        type: 'Teeth Whitening', date: '2026-05-04', time: '04:00 PM', status: 'Completed',
        doctorName: 'Dr. Omar Farooq', doctorId: 'dr-201', notes: '',
        createdAt: '2026-04-28T10:10:00.000Z' },
    ],
    availability: [
      { _id: 'av-701', doctorId: 'dr-202', date: '2026-05-13', timeSlot: null, reason: 'Conference' },
      { _id: 'av-702', doctorId: 'dr-201', date: '2026-05-12', timeSlot: '02:00 PM', reason: 'Surgery' },
    ],
    treatments: [
      { _id: 'tr-401', name: 'Teeth Cleaning', description: 'Scaling and polishing', category: 'Preventive',
        cost: 3000, durationInMinutes: 30, isActive: true },
      { _id: 'tr-402', name: 'Root Canal Treatment', description: 'Single-root canal therapy', category: 'Endodontics',
        cost: 15000, durationInMinutes: 90, isActive: true },
      { _id: 'tr-403', name: 'Dental Implant', description: 'Titanium implant with crown', category: 'Surgery',
        cost: 85000.5, durationInMinutes: 120, isActive: true },
      { _id: 'tr-404', name: 'Teeth Whitening', description: 'In-office whitening', category: 'Cosmetic',
        cost: 12000, durationInMinutes: 60, isActive: false },
    ],
    invoices: [
      { _id: 'inv-501', patientId: 'pt-101', patientName: 'Amira Khan', treatmentId: 'tr-404',
        treatmentName: 'Teeth Whitening', amount: 12000, status: 'paid', paymentMethod: 'card',
        invoiceDate: '2026-05-04T16:45:00.000Z', dueDate: '2026-05-11T16:45:00.000Z' },
      { _id: 'inv-502', patientId: 'pt-102', patientName: 'Bilal Ahmed', treatmentId: 'tr-402',
        treatmentName: 'Root Canal Treatment', amount: 15000, status: 'pending', paymentMethod: 'cash',
        invoiceDate: '2026-04-21T16:00:00.000Z', dueDate: '2026-05-21T16:00:00.000Z' },
      { _id: 'inv-503', patientId: 'pt-103', patientName: 'Sana Malik', treatmentId: 'tr-401',
        treatmentName: 'Teeth Cleaning', amount: 3000, status: 'overdue', paymentMethod: null,
        invoiceDate: '2026-02-10T09:30:00.000Z', dueDate: '2026-02-17T09:30:00.000Z' },
    ],
    notifications: [
      { _id: 'nt-601', title: 'New appointment', message: 'Sana Malik booked a Dental Consultation',
        type: 'appointment', isRead: false, createdAt: '2026-05-03T18:45:00.000Z' },
      { _id: 'nt-602', title: 'Payment received', message: 'Amira Khan paid PKR 12000',
        type: 'billing', isRead: true, createdAt: '2026-05-04T16:50:00.000Z' },
    ],
    settings: {
      clinicName: 'Toravin Dental Care', address: '221 Canal View, Lahore', phone: '+92 42 3577 1100',
      email: 'front-desk@toravin.example', openingTime: '10:00 AM', closingTime: '07:00 PM',
      workingDays: ['Mon', 'Tue', 'Wed', 'Thu', 'Fri'], logoUrl: null,
    },
    charts: [
      { _id: 'dc-801', patientId: 'pt-101', generalNotes: 'Sensitive to cold on the upper left.',
        teeth: chartTeeth({
          1: { condition: 'missing' },
          3: { condition: 'cavity', surfaces: ['O'], notes: 'Small occlusal lesion', plannedTreatment: 'Filling' },
          14: { condition: 'filled', surfaces: ['M', 'O'], notes: 'Composite, 2024' },
          19: { condition: 'crown', notes: 'Porcelain crown' },
          30: { condition: 'rct', plannedTreatment: 'Crown after root canal' },
        }),
        updatedAt: '2026-05-04T10:30:00.000Z' },
    ],
  };
}

function chartTeeth(special) {
  const teeth = [];
  for (let n = 1; n <= 32; n++) {
    teeth.push({ toothNumber: n, condition: 'healthy', surfaces: [], notes: '', plannedTreatment: '',
      ...(special[n] || {}), updatedAt: '2026-05-04T10:30:00.000Z' });
  }
  return teeth;
}

const REPORT = {
  stats: [
    { title: 'Total Revenue', value: 'PKR 30,000', trend: '+12.5%', isPositive: true,
      icon: 'payments_outlined', color: '#10B981' },
    { title: 'New Patients', value: '3', trend: '+2', isPositive: true, icon: 'person_add_outlined', color: '#6366F1' },
    { title: 'Appointments', value: '4', trend: '-5%', isPositive: false, icon: 'trending_up_rounded', color: '#F59E0B' },
    { title: 'Completion Rate', value: '25%', trend: '+3%', isPositive: true,
      icon: 'check_circle_outline_rounded', color: '0xFF3B82F6' },
  ],
  trends: [
    { month: 'Dec', revenue: 18000 }, { month: 'Jan', revenue: 22500 }, { month: 'Feb', revenue: 3000 },
    { month: 'Mar', revenue: 41000.5 }, { month: 'Apr', revenue: 15000 }, { month: 'May', revenue: 12000 },
  ],
  distribution: [
    { name: 'Teeth Cleaning', value: 40, color: '#1E88E5' },
    { name: 'Root Canal Treatment', value: 25, color: '#43A047' },
    { name: 'Dental Implant', value: 20.5, color: '#FB8C00' },
    { name: 'Teeth Whitening', value: 14.5, color: '#8E24AA' },
  ],
};

const SETTINGS_KEYS = ['clinicName', 'address', 'phone', 'email', 'openingTime', 'closingTime', 'workingDays', 'logoUrl'];
const TOOTH_CONDITIONS = ['healthy', 'cavity', 'filled', 'crown', 'missing', 'rct', 'implant', 'bridge', 'veneer'];

const ok = (body) => ({ status: 200, body });
const created = (body) => ({ status: 201, body });
const fail = (status, error) => ({ status, body: { error } });
const notFound = () => fail(404, 'Not found');

function isObject(value) {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}

function nonEmptyText(value) {
  return typeof value === 'string' && value.trim().length > 0;
}

// Multipart form parts: { fields: {name: text}, files: {name: {filename, bytes}} }.
function parseMultipart(contentType, raw) {
  const match = /boundary=(?:"([^"]+)"|([^;]+))/i.exec(contentType);
  if (!match) return null;
  const boundary = '--' + (match[1] || match[2]).trim();
  const text = raw.toString('latin1');
  const result = { fields: {}, files: {} };
  for (const chunk of text.split(boundary).slice(1)) {
    if (chunk.startsWith('--')) break;
    const part = chunk.replace(/^\r\n/, '').replace(/\r\n$/, '');
    const split = part.indexOf('\r\n\r\n');
    if (split < 0) continue;
    const head = part.slice(0, split);
    const content = part.slice(split + 4);
    const name = /name="([^"]*)"/i.exec(head);
    if (!name) continue;
    const filename = /filename="([^"]*)"/i.exec(head);
    if (filename) {
      result.files[name[1]] = { filename: filename[1], bytes: Buffer.from(content, 'latin1') };
    } else {
      result.fields[name[1]] = Buffer.from(content, 'latin1').toString('utf8');
    }
  }
  return result;
}

function optionalInteger(text) {
  if (text === undefined) return undefined;
  const value = Number.parseInt(text, 10);
  return Number.isNaN(value) ? undefined : value;
}

class Clinic {
  // A seed ({ data, report }) replaces the default clinic, as the local run's does.
  constructor(seed) {
    this.data = seed ? seed.data : defaultData();
    this.report = seed ? seed.report : REPORT;
    this.nextId = 1000;
  }

  newId(prefix) {
    this.nextId += 1;
    return `${prefix}-${this.nextId}`;
  }

  // One REST request: path is the raw path without the query.
  handle(method, rawPath, headers, raw) {
    if (!rawPath.startsWith('/api/')) return notFound();
    let segments;
    try {
      segments = rawPath.slice(5).split('/').map(decodeURIComponent);
    } catch (e) {
      return fail(400, 'Malformed path');
    }
    const contentType = headers['content-type'] || '';
    let body = null;
    if (/^multipart\/form-data/i.test(contentType)) {
      body = parseMultipart(contentType, raw);
      if (!body) return fail(400, 'Malformed form');
    } else if (raw.length > 0) {
      // Like a JSON body parser: refused when declared JSON, ignored otherwise.
      try {
        body = JSON.parse(raw.toString('utf8'));
      } catch (e) {
        if (/^application\/json/i.test(contentType)) return fail(400, 'Invalid JSON');
      }
    }
    const route = this.route(method, segments, body);
    return route || notFound();
  }

  route(method, s, body) {
    const d = this.data;
    const [head, a, b, c, e] = s;
    const n = s.length;
    switch (head) {
      case 'auth':
        if (method === 'POST' && n === 2 && a === 'login') return this.login(body);
        if (method === 'POST' && n === 2 && a === 'register') return this.register(body);
        return null;
      case 'appointments':
        if (n === 1 && method === 'GET') return ok(d.appointments);
        if (n === 1 && method === 'POST') return this.addAppointment(body);
        if (n === 2 && a === 'count' && method === 'GET') return ok({ count: d.appointments.length });
        if (n === 3 && b === 'complete' && method === 'PATCH') return this.completeAppointment(a);
        return null;
      case 'availability':
        if (n === 1 && method === 'GET') return ok(d.availability);
        if (n === 1 && method === 'POST') return this.addAvailability(body);
        return null;
      case 'doctors':
        if (n === 1 && method === 'GET') return ok(d.doctors);
        if (n === 1 && method === 'POST') return this.addDoctor(body);
        if (n === 2 && method === 'PUT') return this.updateDoctor(a, body);
        if (n === 2 && method === 'DELETE') return this.remove('doctors', a, 'Doctor');
        return null;
      case 'patients':
        if (n === 1 && method === 'GET') return ok(d.patients);
        if (n === 1 && method === 'POST') return this.addPatient(body);
        if (n === 2 && method === 'DELETE') return this.remove('patients', a, 'Patient');
        return null;
      case 'treatments':
        if (n === 1 && method === 'GET') return ok(d.treatments);
        if (n === 1 && method === 'POST') return this.saveTreatment(null, body);
        if (n === 2 && method === 'PUT') return this.saveTreatment(a, body);
        if (n === 2 && method === 'DELETE') return this.remove('treatments', a, 'Treatment');
        return null;
      case 'billing':
        if (n === 1 && method === 'GET') return ok(d.invoices);
        if (n === 1 && method === 'POST') return this.addInvoice(body);
        return null;
      case 'dashboard':
        if (n === 2 && a === 'summary' && method === 'GET') return ok(this.dashboardSummary());
        return null;
      case 'reports':
        if (n === 2 && a === 'summary' && method === 'GET') return ok(this.report);
        return null;
      case 'notifications':
        if (n === 1 && method === 'GET') return ok(d.notifications);
        return null;
      case 'settings':
        if (n === 1 && method === 'GET') return ok(d.settings);
        if (n === 1 && method === 'PUT') return this.updateSettings(body);
        return null;
      case 'dental-chart':
        if (a !== 'patient' || n < 3) return null;
        if (n === 3 && method === 'GET') return this.chartOf(b);
        if (n === 3 && method === 'PUT') return this.saveChart(b, body);
        if (n === 5 && c === 'tooth' && method === 'PUT') return this.saveTooth(b, e, body);
        return null;
      default:
        return null;
    }
  }

  publicUser(user) {
    return { _id: user._id, name: user.name, email: user.email, role: user.role };
  }

  login(body) {
    if (!isObject(body) || !nonEmptyText(body.email) || typeof body.password !== 'string') {
      return fail(400, 'Email and password are required');
    }
    const user = this.data.users.find((u) => u.email === body.email.trim().toLowerCase());
    if (!user || user.password !== body.password) return fail(401, 'Invalid email or password');
    return ok({ message: 'Login successful', token: `token-${user._id}`, user: this.publicUser(user) });
  }

  register(body) {
    if (!isObject(body) || !nonEmptyText(body.name) || !nonEmptyText(body.email) || !nonEmptyText(body.password)) {
      return fail(400, 'Name, email and password are required');
    }
    const email = body.email.trim().toLowerCase();
    if (this.data.users.some((u) => u.email === email)) return fail(409, 'Email already exists');
    const user = { _id: this.newId('usr'), name: body.name.trim(), email, password: body.password,
      role: nonEmptyText(body.role) ? body.role : 'doctor' };
    this.data.users.push(user);
    return created({ message: 'User registered successfully', user: this.publicUser(user) });
  }

  addAppointment(body) {
    if (!isObject(body)) return fail(400, 'Invalid appointment');
    const name = body.patientName !== undefined ? body.patientName : body.name;
    if (!nonEmptyText(name)) return fail(400, 'Patient name is required');
    const appointment = { _id: this.newId('ap'), ...body, status: body.status || 'Scheduled',
      createdAt: new Date().toISOString() };
    if (appointment.notes === undefined && body.summary !== undefined) appointment.notes = body.summary;
    this.data.appointments.push(appointment);
    return created(appointment);
  }

  // Completing a visit bills it, priced from the treatment of the same name.
  completeAppointment(id) {
    const appointment = this.data.appointments.find((x) => x._id === id);
    if (!appointment) return fail(404, 'Appointment not found');
    if (String(appointment.status).toLowerCase() === 'completed') return fail(400, 'Appointment already completed');
    appointment.status = 'Completed';
    const treatment = this.data.treatments.find((t) => t.name === appointment.type);
    const patient = this.data.patients.find((p) => p.name === appointment.patientName);
    const now = new Date();
    const invoice = {
      _id: this.newId('inv'), patientId: patient ? patient._id : '', patientName: appointment.patientName || '',
      treatmentId: treatment ? treatment._id : '', treatmentName: appointment.type || '',
      amount: treatment ? treatment.cost : 0, status: 'pending', paymentMethod: null,
      invoiceDate: now.toISOString(), dueDate: new Date(now.getTime() + 7 * 86400000).toISOString(),
    };
    this.data.invoices.push(invoice);
    return ok({ message: 'Appointment completed', appointment, invoice });
  }

  addAvailability(body) {
    if (!isObject(body) || !nonEmptyText(body.doctorId) || !nonEmptyText(body.date)) {
      return fail(400, 'doctorId and date are required');
    }
    const block = { _id: this.newId('av'), doctorId: body.doctorId, date: body.date,
      timeSlot: body.timeSlot === undefined ? null : body.timeSlot,
      reason: body.reason === undefined ? '' : body.reason };
    this.data.availability.push(block);
    return created(block);
  }

  // Doctors come as multipart forms (with images) or, from other clients, as JSON.
  doctorInput(body) {
    if (body && body.fields) return body;
    if (isObject(body)) {
      const fields = {};
      for (const [k, v] of Object.entries(body)) if (v !== null && v !== undefined) fields[k] = String(v);
      return { fields, files: {} };
    }
    return null;
  }

  applyDoctor(doctor, input) {
    const f = input.fields;
    for (const key of ['name', 'email', 'phoneNumber', 'degree', 'specialization']) {
      if (f[key] !== undefined) doctor[key] = f[key];
    }
    for (const key of ['age', 'experience', 'consultationFee']) {
      if (f[key] !== undefined) doctor[key] = optionalInteger(f[key]) ?? null;
    }
    for (const key of ['profileImage', 'degreeImage', 'nicImage']) {
      const file = input.files[key];
      if (file) doctor[key] = `uploads/${doctor._id}-${file.filename}`;
    }
  }

  addDoctor(body) {
    const input = this.doctorInput(body);
    if (!input || !nonEmptyText(input.fields.name) || !nonEmptyText(input.fields.email)) {
      return fail(400, 'Name and email are required');
    }
    if (this.data.doctors.some((x) => x.email === input.fields.email)) return fail(409, 'Email already exists');
    const doctor = { _id: this.newId('dr'), name: '', email: '', phoneNumber: null, degree: null,
      specialization: null, age: null, experience: null, consultationFee: null,
      role: input.fields.role || 'doctor', profileImage: null, degreeImage: null, nicImage: null };
    this.applyDoctor(doctor, input);
    this.data.doctors.push(doctor);
    return created({ message: 'Doctor added', doctor });
  }

  updateDoctor(id, body) {
    const doctor = this.data.doctors.find((x) => x._id === id);
    if (!doctor) return fail(404, 'Doctor not found');
    const input = this.doctorInput(body);
    if (!input) return fail(400, 'Invalid doctor');
    this.applyDoctor(doctor, input);
    return ok({ message: 'Doctor updated', doctor });
  }

  addPatient(body) {
    if (!isObject(body) || !nonEmptyText(body.name)) return fail(400, 'Patient name is required');
    const patient = { _id: this.newId('pt'), ...body, status: body.status || 'Active',
      createdAt: new Date().toISOString() };
    delete patient.id;
    this.data.patients.push(patient);
    return created(patient);
  }

  remove(collection, id, label) {
    const list = this.data[collection];
    const index = list.findIndex((x) => x._id === id);
    if (index < 0) return fail(404, `${label} not found`);
    list.splice(index, 1);
    return ok({ message: `${label} deleted` });
  }

  saveTreatment(id, body) {
    if (!isObject(body) || !nonEmptyText(body.name)) return fail(400, 'Treatment name is required');
    const cost = body.cost !== undefined ? body.cost : body.price;
    if (cost !== undefined && typeof cost !== 'number') return fail(400, 'Cost must be a number');
    const fields = {};
    for (const key of ['name', 'description', 'category', 'durationInMinutes', 'isActive']) {
      if (body[key] !== undefined) fields[key] = body[key];
    }
    if (cost !== undefined) fields.cost = cost;
    if (id === null) {
      const treatment = { _id: this.newId('tr'), name: '', description: '', category: 'General', cost: 0,
        durationInMinutes: 0, isActive: true, ...fields };
      this.data.treatments.push(treatment);
      return created(treatment);
    }
    const treatment = this.data.treatments.find((x) => x._id === id);
    if (!treatment) return fail(404, 'Treatment not found');
    Object.assign(treatment, fields);
    return ok(treatment);
  }

  addInvoice(body) {
    if (!isObject(body) || !nonEmptyText(body.patientName)) return fail(400, 'Patient name is required');
    if (typeof body.amount !== 'number' || !(body.amount > 0)) return fail(400, 'Amount must be a positive number');
    const invoice = { _id: this.newId('inv'), patientId: body.patientId || '', patientName: body.patientName,
      treatmentId: body.treatmentId || '', treatmentName: body.treatmentName || '', amount: body.amount,
      status: body.status || 'pending', paymentMethod: body.paymentMethod || null,
      invoiceDate: body.invoiceDate || new Date().toISOString(), dueDate: body.dueDate || new Date().toISOString() };
    this.data.invoices.push(invoice);
    return created({ message: 'Invoice created', invoice });
  }

  dashboardSummary() {
    const d = this.data;
    const revenue = d.invoices.filter((x) => x.status === 'paid').reduce((sum, x) => sum + x.amount, 0);
    const recent = d.appointments.slice(-5).reverse().map((x) => ({
      _id: x._id, name: x.patientName, phone: x.phoneNumber, type: x.type, status: String(x.status).toLowerCase(),
      time: x.time, date: x.date,
    }));
    return {
      totalAppointments: d.appointments.length,
      totalPatients: d.patients.length,
      totalRevenue: revenue,
      recentAppointments: recent,
      stats: [
        { title: 'Appointments', value: d.appointments.length, trend: '+8%', isPositive: true },
        { title: 'Patients', value: d.patients.length, trend: 'Active', isPositive: true },
        { title: 'Revenue', value: `PKR ${revenue.toLocaleString('en-US')}`, trend: '-2%', isPositive: false },
      ],
    };
  }

  updateSettings(body) {
    if (!isObject(body)) return fail(400, 'Invalid settings');
    for (const key of SETTINGS_KEYS) if (body[key] !== undefined) this.data.settings[key] = body[key];
    return ok({ message: 'Settings updated', settings: this.data.settings });
  }

  // A known patient without a chart gets a fresh all-healthy one, as on first opening.
  findChart(patientId) {
    if (!this.data.patients.some((p) => p._id === patientId)) return null;
    let chart = this.data.charts.find((x) => x.patientId === patientId);
    if (!chart) {
      chart = { _id: this.newId('dc'), patientId, generalNotes: '', teeth: chartTeeth({}),
        updatedAt: new Date().toISOString() };
      this.data.charts.push(chart);
    }
    return chart;
  }

  chartOf(patientId) {
    const chart = this.findChart(patientId);
    return chart ? ok(chart) : fail(404, 'Patient not found');
  }

  saveChart(patientId, body) {
    const chart = this.findChart(patientId);
    if (!chart) return fail(404, 'Patient not found');
    if (!isObject(body) || !Array.isArray(body.teeth)) return fail(400, 'teeth must be a list');
    chart.teeth = body.teeth;
    if (body.generalNotes !== undefined) chart.generalNotes = body.generalNotes;
    chart.updatedAt = new Date().toISOString();
    return ok({ message: 'Dental chart saved', chart });
  }

  saveTooth(patientId, numberText, body) {
    const chart = this.findChart(patientId);
    if (!chart) return fail(404, 'Patient not found');
    const number = /^\d+$/.test(numberText) ? Number(numberText) : NaN;
    if (!(number >= 1 && number <= 32)) return fail(400, 'Tooth number must be 1 to 32');
    if (!isObject(body)) return fail(400, 'Invalid tooth');
    if (body.condition !== undefined && !TOOTH_CONDITIONS.includes(body.condition)) {
      return fail(400, 'Unknown condition');
    }
    if (body.surfaces !== undefined && !Array.isArray(body.surfaces)) return fail(400, 'surfaces must be a list');
    let tooth = chart.teeth.find((t) => t && t.toothNumber === number);
    if (!tooth) {
      tooth = { toothNumber: number, condition: 'healthy', surfaces: [], notes: '', plannedTreatment: '' };
      chart.teeth.push(tooth);
    }
    for (const key of ['condition', 'surfaces', 'notes', 'plannedTreatment']) {
      if (body[key] !== undefined) tooth[key] = body[key];
    }
    tooth.updatedAt = new Date().toISOString();
    return ok({ message: 'Tooth updated', tooth });
  }
}

function makeClinic(seed) {
  return new Clinic(seed);
}

module.exports = { makeClinic, chartTeeth };
