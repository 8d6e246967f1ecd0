/*
 * Keeps the choices in memory and the settings file in step: an edit goes into the choices first,
 * then the keys it names are copied to the file's table and saved together.
 */
#include "core/ChoiceStore.h"

#include "core/setting_table.h"

#include <utility>

namespace pimbrel {

// file_ is declared before choices_, so it has loaded by the time read_choices reads it.
ChoiceStore::ChoiceStore(std::string path, std::shared_ptr<BackgroundWriter> writer)
    : file_(std::move(path), std::move(writer))
    , choices_(read_choices(file_))
{}

void ChoiceStore::change(SettingKey key, const std::function<void(Choices&)>& edit)
{
    edit(choices_);
    save({key});
}

void ChoiceStore::save_position(int x, int y)
{
    choices_.x = x;
    choices_.y = y;
    save({SettingKey::X, SettingKey::Y});
}

void ChoiceStore::save(std::initializer_list<SettingKey> keys)
{
    for (const SettingKey key : keys)
        file_.set(key, setting_row(key).write(choices_));
    file_.save();
}

} // namespace pimbrel
