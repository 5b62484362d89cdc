#include "rig/HamlibRotator.h"

#include "rig/HamlibCalls.h"
#include "rig/ReadingLimits.h"

#include <hamlib/rotator.h>

namespace {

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
    auto* models = static_cast<QList<HamlibModelInfo>*>(data);
    models->append({static_cast<int>(caps->rot_model),
                    QString::fromUtf8(caps->mfg_name),
                    QString::fromUtf8(caps->model_name),
                    {}});
    return 1; // go on
}

} // namespace

QList<HamlibModelInfo> HamlibRotatorModels()
{
    QList<HamlibModelInfo> models;
    if (!HamlibInitialise())
        return models;
    {
        std::lock_guard guard(HamlibLock());
        HAMLIB(rot_load_all_backends)();
        HAMLIB(rot_list_foreach)(collectModel, &models);
    }
    SortHamlibModels(models);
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
    close();
    ROT* rot = nullptr;
    {
        std::lock_guard guard(HamlibLock()); // the backend registry
        rot = HAMLIB(rot_init)(static_cast<rot_model_t>(settings.model));
    }
    if (!rot) {
        describeFailure(-RIG_ECONF, failure);
        failure.error = QStringLiteral("Unknown rotator model %1").arg(settings.model);
        return false;
    }
    auto setConf = [rot](const char* name, const QString& value) {
        return HAMLIB(rot_set_conf)(rot, HAMLIB(rot_token_lookup)(rot, name), value.toLocal8Bit().constData());
    };
    int result = HamlibConfigurePort(setConf, settings, rot->caps->port_type == RIG_PORT_SERIAL, "rot_pathname");
    if (result == RIG_OK)
        result = HAMLIB(rot_open)(rot);
    if (result != RIG_OK) {
        describeFailure(result, failure);
        std::lock_guard guard(HamlibLock());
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
    HAMLIB(rot_close)(m_rot);
    std::lock_guard guard(HamlibLock());
    HAMLIB(rot_cleanup)(m_rot);
    m_rot = nullptr;
}

bool HamlibRotator::read(RotatorReading& reading)
{
    azimuth_t azimuth = 0;
    elevation_t elevation = 0;
    const int result = m_rot ? HAMLIB(rot_get_position)(m_rot, &azimuth, &elevation) : -RIG_EIO;
    if (result != RIG_OK) {
        describeFailure(result, reading);
        return false;
    }
    if (!UsableAzimuth(azimuth)) {
        reading = RotatorReading();
        reading.status = RotatorReading::Status::Lost;
        reading.fault = RigFault::BadReading;
        reading.error = QStringLiteral("Azimuth read: %1°").arg(ReadValueText(azimuth));
        return false;
    }
    reading = RotatorReading();
    reading.status = RotatorReading::Status::Connected;
    reading.azimuth = azimuth;
    return true;
}

bool HamlibRotator::turnTo(double azimuth, RotatorReading& failure)
{
    const int result = m_rot ? HAMLIB(rot_set_position)(m_rot, static_cast<azimuth_t>(azimuth), 0) : -RIG_EINVAL;
    if (result != RIG_OK)
        describeFailure(result, failure);
    return result == RIG_OK;
}

bool HamlibRotator::stop(RotatorReading& failure)
{
    const int result = m_rot ? HAMLIB(rot_stop)(m_rot) : -RIG_EINVAL;
    if (result != RIG_OK)
        describeFailure(result, failure);
    return result == RIG_OK;
}
