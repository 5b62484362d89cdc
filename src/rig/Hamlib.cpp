#include "rig/Hamlib.h"

#include "rig/HamlibCalls.h"
#include "rig/ReadingLimits.h"

#include <hamlib/rig.h>

#include <QRegularExpression>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <mutex>

namespace {

// How long Hamlib waits for one answer of the radio, and how often it asks again, before a call fails. The
// models' own values (ten seconds and more, with retries) would keep a silent radio looking live for half a
// minute; a radio in working order answers a poll in a few tens of milliseconds, even at 4800 Bd.
constexpr int kPortTimeoutMs = 500;
constexpr int kPortRetries = 1;

} // namespace

std::mutex& HamlibLock()
{
    static std::mutex lock;
    return lock;
}

LazyLibrary& HamlibLibrary()
{
    // Every symbol the rig and rotator code uses, checked when the library is opened.
    static LazyLibrary library(QStringLiteral("hamlib"), 4,
                               {"rig_cleanup",
                                "rig_close",
                                "rig_get_freq",
                                "rig_get_mode",
                                "rig_init",
                                "rig_list_foreach",
                                "rig_load_all_backends",
                                "rig_open",
                                "rig_parse_mode",
                                "rig_send_morse",
                                "rig_set_cache_timeout_ms",
                                "rig_set_conf",
                                "rig_set_debug",
                                "rig_set_freq",
                                "rig_set_mode",
                                "rig_stop_morse",
                                "rig_strrmode",
                                "rig_strstatus",
                                "rig_token_lookup",
                                "rot_cleanup",
                                "rot_close",
                                "rot_get_position",
                                "rot_init",
                                "rot_list_foreach",
                                "rot_load_all_backends",
                                "rot_open",
                                "rot_set_conf",
                                "rot_set_position",
                                "rot_stop",
                                "rot_token_lookup",
                                "rigerror",
                                "rigerror2",
                                "hamlib_version"});
    return library;
}

bool HamlibInitialise(QString* error)
{
    if (!HamlibLibrary().load(error))
        return false;
    static std::once_flag once;
    std::call_once(once, [] {
        // Hamlib's trail would otherwise go to standard error; its text still reaches HAMLIB(rigerror)().
        HAMLIB(rig_set_debug)(RIG_DEBUG_NONE);
        // Hamlib keeps the pointer setlocale() returns, switches LC_NUMERIC to "C" (which frees the string
        // behind that pointer) and then restores from it: a use after free under any other numeric locale.
        // With "C" already in force nothing is freed. Qt formats numbers with its own locale, not this one.
        std::setlocale(LC_NUMERIC, "C");
    });
    return true;
}

bool HamlibReadyToOpen(RigFault& fault, QString& error)
{
    if (QString why; !HamlibInitialise(&why)) {
        fault = RigFault::Other;
        error = QStringLiteral("Hamlib cannot be loaded: %1").arg(why);
        return false;
    }
    return true;
}

RigFault HamlibFault(int code)
{
    switch (std::abs(code)) {
    case RIG_EIO:
    case RIG_BUSERROR:
    case RIG_BUSBUSY:
        return RigFault::NoConnection;
    case RIG_ETIMEOUT:
    case RIG_EPOWER:
        return RigFault::NoAnswer;
    case RIG_EPROTO:
        return RigFault::BadAnswer;
    case RIG_ECONF:
    case RIG_EINVAL:
        return RigFault::BadSettings;
    default:
        return RigFault::Other;
    }
}

void HamlibFailureText(int code, QString& error, QString& detail)
{
    std::lock_guard guard(HamlibLock()); // rigerror() formats into a static buffer
    error = QString::fromUtf8(HAMLIB(rigerror2)(code)).trimmed();
    static const QRegularExpression telling(
        QStringLiteral("unable to|failed to|refused|no such|denied|network error|timed out|timeout"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList lines;
    const QStringList trail = QString::fromUtf8(HAMLIB(rigerror)(code)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& raw : trail) {
        const QString line = raw.trimmed();
        if (line.contains(QLatin1String("returning(")) || line == error || !telling.match(line).hasMatch())
            continue;
        lines.removeAll(line);
        lines << line;
    }
    detail = lines.mid(qMax(0, lines.size() - 2)).join(QLatin1Char('\n'));
}

namespace {

// A rig reading that says why the rig failed.
void describeFailure(int code, RigReading& failure)
{
    failure.status = RigReading::Status::Lost;
    failure.fault = HamlibFault(code);
    failure.frequencyHz = 0;
    failure.mode.clear();
    HamlibFailureText(code, failure.error, failure.detail);
}

// A rig reading that says the radio answered with a value no radio can read (what, in the error text).
void describeUnusable(const QString& what, RigReading& failure)
{
    failure = RigReading();
    failure.status = RigReading::Status::Lost;
    failure.fault = RigFault::BadReading;
    failure.error = what;
}

int collectModel(const rig_caps* caps, rig_ptr_t data)
{
    auto* models = static_cast<QList<HamlibModelInfo>*>(data);
    models->append({static_cast<int>(caps->rig_model), QString::fromUtf8(caps->mfg_name),
                    QString::fromUtf8(caps->model_name), QString::fromUtf8(HAMLIB(rig_strstatus)(caps->status))});
    return 1; // go on
}

} // namespace

void SortHamlibModels(QList<HamlibModelInfo>& models)
{
    std::sort(models.begin(), models.end(), [](const HamlibModelInfo& a, const HamlibModelInfo& b) {
        const int byMaker = a.manufacturer.compare(b.manufacturer, Qt::CaseInsensitive);
        if (byMaker != 0)
            return byMaker < 0;
        const int byName = a.name.compare(b.name, Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a.model < b.model;
    });
}

int HamlibConfigurePort(const std::function<int(const char*, const QString&)>& setConf,
                        const HamlibPortSettings& settings, bool serialPort, const char* pathToken)
{
    int result = RIG_OK;
    if (!settings.device.isEmpty())
        result = setConf(pathToken, settings.device);
    if (result == RIG_OK && settings.speed > 0 && serialPort)
        result = setConf("serial_speed", QString::number(settings.speed));
    // A model without a port (the dummy rig) has nothing to time: a refusal here is no fault.
    if (result == RIG_OK) {
        setConf("timeout", QString::number(kPortTimeoutMs));
        setConf("retry", QString::number(kPortRetries));
    }
    return result;
}

QList<HamlibModelInfo> HamlibModels()
{
    QList<HamlibModelInfo> models;
    if (!HamlibInitialise())
        return models;
    {
        std::lock_guard guard(HamlibLock());
        HAMLIB(rig_load_all_backends)();
        HAMLIB(rig_list_foreach)(collectModel, &models);
    }
    SortHamlibModels(models);
    return models;
}

QString HamlibVersion()
{
    if (!HamlibInitialise())
        return QString();
    return QString::fromUtf8(*HamlibLibrary().symbol<const char**>("hamlib_version"));
}

HamlibRig::~HamlibRig()
{
    close();
}

bool HamlibRig::open(const RigSettings& settings, RigReading& failure)
{
    if (!HamlibReadyToOpen(failure.fault, failure.error))
        return false;
    close();
    RIG* rig = nullptr;
    {
        std::lock_guard guard(HamlibLock()); // the backend registry
        rig = HAMLIB(rig_init)(static_cast<rig_model_t>(settings.model));
    }
    if (!rig) {
        describeFailure(-RIG_ECONF, failure);
        failure.error = QStringLiteral("Unknown rig model %1").arg(settings.model);
        return false;
    }
    auto setConf = [rig](const char* name, const QString& value) {
        return HAMLIB(rig_set_conf)(rig, HAMLIB(rig_token_lookup)(rig, name), value.toLocal8Bit().constData());
    };
    int result = HamlibConfigurePort(setConf, settings, rig->caps->port_type == RIG_PORT_SERIAL, "rig_pathname");
    if (result == RIG_OK)
        result = HAMLIB(rig_open)(rig);
    if (result != RIG_OK) {
        describeFailure(result, failure);
        std::lock_guard guard(HamlibLock());
        HAMLIB(rig_cleanup)(rig);
        return false;
    }
    // Every poll asks the radio itself: a cached answer would hide a radio that has gone away.
    HAMLIB(rig_set_cache_timeout_ms)(rig, HAMLIB_CACHE_ALL, 0);
    m_rig = rig;
    return true;
}

void HamlibRig::close()
{
    m_lastGood = RigReading();
    if (!m_rig)
        return;
    HAMLIB(rig_close)(m_rig);
    std::lock_guard guard(HamlibLock());
    HAMLIB(rig_cleanup)(m_rig);
    m_rig = nullptr;
}

bool HamlibRig::read(RigReading& reading)
{
    if (!m_rig) {
        describeFailure(-RIG_EIO, reading);
        return false;
    }
    freq_t freq = 0;
    int result = HAMLIB(rig_get_freq)(m_rig, RIG_VFO_CURR, &freq);
    if (result != RIG_OK) {
        describeFailure(result, reading);
        return false;
    }
    // Checked before it becomes a whole number: llround() of 1e309 or NaN is a huge negative one.
    if (!UsableRadioFrequency(freq)) {
        describeUnusable(QStringLiteral("Frequency read: %1 Hz").arg(ReadValueText(freq)), reading);
        return false;
    }
    rmode_t mode = RIG_MODE_NONE;
    pbwidth_t width = 0;
    result = HAMLIB(rig_get_mode)(m_rig, RIG_VFO_CURR, &mode, &width);
    if (result != RIG_OK && !RIG_IS_SOFT_ERRCODE(std::abs(result))) {
        describeFailure(result, reading);
        return false;
    }
    reading = RigReading();
    reading.status = RigReading::Status::Connected;
    reading.frequencyHz = static_cast<qint64>(std::llround(freq));
    if (result == RIG_OK && mode != RIG_MODE_NONE)
        reading.mode = QString::fromUtf8(HAMLIB(rig_strrmode)(mode));
    m_lastGood = reading;
    m_lastAnswer = std::chrono::steady_clock::now();
    return true;
}

bool HamlibRig::onlyLate(RigReading& failure, std::chrono::milliseconds silentLimit) const
{
    if (failure.fault != RigFault::NoAnswer || !m_lastGood.connected() ||
        std::chrono::steady_clock::now() - m_lastAnswer >= silentLimit)
        return false;
    failure = m_lastGood;
    failure.status = RigReading::Status::Slow;
    return true;
}

bool HamlibRig::setMode(const QString& hamlibMode, RigReading& failure)
{
    const rmode_t mode = HAMLIB(rig_parse_mode)(hamlibMode.toLatin1().constData());
    const int result = m_rig && mode != RIG_MODE_NONE
                           ? HAMLIB(rig_set_mode)(m_rig, RIG_VFO_CURR, mode, RIG_PASSBAND_NOCHANGE)
                           : -RIG_EINVAL;
    if (result != RIG_OK)
        describeFailure(result, failure);
    return result == RIG_OK;
}

bool HamlibRig::setFrequency(qint64 hz, RigReading& failure)
{
    const int result = m_rig ? HAMLIB(rig_set_freq)(m_rig, RIG_VFO_CURR, static_cast<freq_t>(hz)) : -RIG_EINVAL;
    if (result != RIG_OK)
        describeFailure(result, failure);
    return result == RIG_OK;
}

bool HamlibRig::sendMorse(const QString& text, RigReading& failure)
{
    const int result = m_rig ? HAMLIB(rig_send_morse)(m_rig, RIG_VFO_CURR, text.toLatin1().constData()) : -RIG_EINVAL;
    if (result != RIG_OK)
        describeFailure(result, failure);
    return result == RIG_OK;
}

bool HamlibRig::setMorseSpeed(int wpm, RigReading& failure)
{
    value_t value;
    value.i = wpm;
    const int result = m_rig ? HAMLIB(rig_set_level)(m_rig, RIG_VFO_CURR, RIG_LEVEL_KEYSPD, value) : -RIG_EINVAL;
    if (result != RIG_OK)
        describeFailure(result, failure);
    return result == RIG_OK;
}

bool HamlibRig::stopMorse(RigReading& failure)
{
    const int result = m_rig ? HAMLIB(rig_stop_morse)(m_rig, RIG_VFO_CURR) : -RIG_EINVAL;
    if (result != RIG_OK)
        describeFailure(result, failure);
    return result == RIG_OK;
}
