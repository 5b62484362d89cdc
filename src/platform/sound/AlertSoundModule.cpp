// The alert sound's player in a module of its own: Qt Multimedia, and the sound system's libraries under it,
// are loaded when the first alert plays (QtPlatform::playSound), not with every start of the program.
#include <QSoundEffect>

extern "C" Q_DECL_EXPORT QObject* vantrebisko_new_sound_effect()
{
    return new QSoundEffect;
}
