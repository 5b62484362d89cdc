// Stands for the settings store's header: files including it can read and write settings.
#pragma once
