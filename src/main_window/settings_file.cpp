#include "main_window/settings_file.h"

namespace tarvex::ui {

SettingsFile::SettingsFile(const QString &programFolder) : m_programFolder(programFolder) {}

QString SettingsFile::path() const
{
    return {};
}

std::optional<QString> SettingsFile::load()
{
    return std::nullopt;
}

bool SettingsFile::save(const QString &)
{
    return false;
}

std::optional<QString> SettingsFile::parse(const QByteArray &)
{
    return std::nullopt;
}

} // namespace tarvex::ui
