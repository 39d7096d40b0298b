// The month and weekday names with which every date on the screen is shown,
// as code page 866 texts. January alone is written in Latin letters.
#pragma once

#include "console/cp866.h"

using name_text = cp866::text<4>;

inline constexpr name_text MONTH_ABBR[13] = {
    cp866::encode_into<4>(""),    cp866::encode_into<4>("Jan"), cp866::encode_into<4>("Фев"),
    cp866::encode_into<4>("Мар"), cp866::encode_into<4>("Апр"), cp866::encode_into<4>("Май"),
    cp866::encode_into<4>("Июн"), cp866::encode_into<4>("Июл"), cp866::encode_into<4>("Авг"),
    cp866::encode_into<4>("Сен"), cp866::encode_into<4>("Окт"), cp866::encode_into<4>("Ноя"),
    cp866::encode_into<4>("Дек"),
};

inline constexpr name_text WDAY_ABBR[7] = {
    cp866::encode_into<4>("Вск"), cp866::encode_into<4>("Пнд"), cp866::encode_into<4>("Втр"),
    cp866::encode_into<4>("Срд"), cp866::encode_into<4>("Чтв"), cp866::encode_into<4>("Птн"),
    cp866::encode_into<4>("Сбт"),
};
