#pragma once

class QObject;

// An object of the sound module, made by one of its factories ("vantrebisko_new_sound_effect", a QSoundEffect;
// "vantrebisko_new_voice_recorder", a recorder of the sound input into a WAV file), or null when the module or
// the factory is not there. Qt Multimedia and the sound system's libraries load with the module, the first
// time something is played or recorded: the module sits beside the program in a build and in
// <prefix>/lib/vantrebisko once installed.
QObject* NewSoundModuleObject(const char* factory);
