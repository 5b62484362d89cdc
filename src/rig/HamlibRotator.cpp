/*
 * Lists Hamlib's rotator models and drives one rotator through a handle that open() creates and
 * close() frees. The handle is stored only once the port has opened, so read(), turnTo() and
 * stop() treat a null handle as a failure and never pass it to Hamlib. They take the lock shared
 * with the rig code and, on failure, return false with the reason in the caller's reading. A
 * failed call leaves the handle open; closing or reopening is up to the caller.
 */
#include "rig/HamlibRotator.h"

#include "rig/Hamlib.h"
#include "rig/HamlibCalls.h"

#include <hamlib/rotator.h>

#include <algorithm>

namespace {

// As for the rig: a rotator in working order answers within a fraction of a second.
constexpr int kPortTimeoutMs = 500;
constexpr int kPortRetries = 1;

// Call with the lock held.
void describeFailure(int code, RotatorReading& failure)
{
    failure.status = RotatorReading::Status::Lost;
    failure.fault = HamlibFault(code);
    failure.azimuth = 0;
    HamlibFailureText(code, failure.error, failure.detail);
}

int collectModel(const rot_caps* caps, rig_ptr_t data)
{
    auto* models = static_cast<QList<RotatorModelInfo>*>(data);
    models->append(
        {static_cast<int>(caps->rot_model), QString::fromUtf8(caps->mfg_name), QString::fromUtf8(caps->model_name)});
    return 1; // go on
}

} // namespace

QList<RotatorModelInfo> HamlibRotatorModels()
{
    QList<RotatorModelInfo> models;
    if (!HamlibInitialise())
        return models;
    {
        std::lock_guard guard(HamlibLock());
        HAMLIB(rot_load_all_backends)();
        HAMLIB(rot_list_foreach)(collectModel, &models);
    }
    std::sort(models.begin(), models.end(), [](const RotatorModelInfo& a, const RotatorModelInfo& b) {
        const int byMaker = a.manufacturer.compare(b.manufacturer, Qt::CaseInsensitive);
        if (byMaker != 0)
            return byMaker < 0;
        const int byName = a.name.compare(b.name, Qt::CaseInsensitive);
        // The model number breaks ties, as std::sort does not keep equal entries in order: two
        // entries alike in maker and name, models 5 and 3, list 3 first.
        return byName != 0 ? byName < 0 : a.model < b.model;
    });
    return models;
}

HamlibRotator::~HamlibRotator()
{
    close();
}

bool HamlibRotator::open(const RotatorSettings& settings, RotatorReading& failure)
{
    if (!HamlibReadyToOpen(failure.fault, failure.error))
        return false;
    // Frees the handle of an earlier open(). It must run before the guard below: close() locks the
    // same non-recursive mutex and would deadlock.
    close();
    std::lock_guard guard(HamlibLock());
    ROT* rot = HAMLIB(rot_init)(static_cast<rot_model_t>(settings.model));
    if (!rot) {
        describeFailure(-RIG_ECONF, failure);
        failure.error = QStringLiteral("Unknown rotator model %1").arg(settings.model);
        return false;
    }
    auto setConf = [rot](const char* name, const QString& value) {
        return HAMLIB(rot_set_conf)(rot, HAMLIB(rot_token_lookup)(rot, name), value.toLocal8Bit().constData());
    };
    int result = RIG_OK;
    if (!settings.device.isEmpty())
        result = setConf("rot_pathname", settings.device);
    // Only a serial port takes the speed: with 9600 set and a network model, serial_speed is left
    // alone.
    if (result == RIG_OK && settings.speed > 0 && rot->caps->port_type == RIG_PORT_SERIAL)
        result = setConf("serial_speed", QString::number(settings.speed));
    if (result == RIG_OK) { // a model without a port has nothing to time: a refusal is no fault
        setConf("timeout", QString::number(kPortTimeoutMs));
        setConf("retry", QString::number(kPortRetries));
    }
    if (result == RIG_OK)
        result = HAMLIB(rot_open)(rot);
    if (result != RIG_OK) {
        describeFailure(result, failure);
        // The handle from rot_init() is not in m_rot yet, so close() could not free it later.
        HAMLIB(rot_cleanup)(rot);
        return false;
    }
    m_rot = rot;
    return true;
}

void HamlibRotator::close()
{
    if (!m_rot)
        return;
    std::lock_guard guard(HamlibLock());
    HAMLIB(rot_close)(m_rot);
    HAMLIB(rot_cleanup)(m_rot);
    m_rot = nullptr;
}

bool HamlibRotator::read(RotatorReading& reading)
{
    std::lock_guard guard(HamlibLock());
    azimuth_t azimuth = 0;
    elevation_t elevation = 0;
    // Without a handle the code is -RIG_EIO, which HamlibFault() turns into NoConnection; turnTo()
    // and stop() use -RIG_EINVAL, which becomes BadSettings.
    const int result = m_rot ? HAMLIB(rot_get_position)(m_rot, &azimuth, &elevation) : -RIG_EIO;
    if (result != RIG_OK) {
        describeFailure(result, reading);
        return false;
    }
    // Starts afresh so that no fault or error text of an earlier failure stays in a connected
    // reading.
    reading = RotatorReading();
    reading.status = RotatorReading::Status::Connected;
    reading.azimuth = azimuth;
    return true;
}

bool HamlibRotator::turnTo(double azimuth, RotatorReading& failure)
{
    std::lock_guard guard(HamlibLock());
    const int result = m_rot ? HAMLIB(rot_set_position)(m_rot, static_cast<azimuth_t>(azimuth), 0) : -RIG_EINVAL;
    if (result != RIG_OK)
        describeFailure(result, failure);
    return result == RIG_OK;
}

bool HamlibRotator::stop(RotatorReading& failure)
{
    std::lock_guard guard(HamlibLock());
    const int result = m_rot ? HAMLIB(rot_stop)(m_rot) : -RIG_EINVAL;
    if (result != RIG_OK)
        describeFailure(result, failure);
    return result == RIG_OK;
}
