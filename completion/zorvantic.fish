# fish completion for zorvantic: the commands, each command's own options and
# the values an option takes (the same as the bash completion beside it).

set -l commands critical triple values compat chart people remind

# The names of the people book, read through the program itself.
function __zorvantic_people_names
    set -l program (commandline -opc)[1]
    $program people list 2>/dev/null | string replace -r '^..\d+-\d\d-\d\d ' ''
end

complete -c zorvantic -f
complete -c zorvantic -n "not __fish_seen_subcommand_from $commands" -a critical -d 'the days on which at least --min cycles are critical'
complete -c zorvantic -n "not __fish_seen_subcommand_from $commands" -a triple -d 'the next day on which all three cycles are critical'
complete -c zorvantic -n "not __fish_seen_subcommand_from $commands" -a values -d "the three cycles' values in percent, day by day"
complete -c zorvantic -n "not __fish_seen_subcommand_from $commands" -a compat -d 'the compatibility percentages of two people'
complete -c zorvantic -n "not __fish_seen_subcommand_from $commands" -a chart -d 'the chart in braille or as a PNG picture'
complete -c zorvantic -n "not __fish_seen_subcommand_from $commands" -a people -d 'the people book: add, list, remove, default'
complete -c zorvantic -n "not __fish_seen_subcommand_from $commands" -a remind -d 'the critical days from today; a daily reminder'

# Everywhere, the people commands included.
complete -c zorvantic -s h -l help -d 'show the help and exit'
complete -c zorvantic -l today -x -d 'take this date (YYYY-MM-DD) as today'
complete -c zorvantic -n 'not begin; __fish_seen_subcommand_from remind; and __fish_seen_subcommand_from uninstall list; end' -l language -x -a 'ru en' -d 'the language of the texts'

# Everywhere but in the people and remind commands, which have their own below.
set -l outside_people "not __fish_seen_subcommand_from people remind"

# The interactive program.
set -l program "not __fish_seen_subcommand_from $commands"
complete -c zorvantic -n $program -l keys -r -F -d 'read the keys from FILE'
complete -c zorvantic -n $program -l dump -r -F -d 'with --keys: write the screen to PATH'
complete -c zorvantic -n $program -l png -r -F -d 'with --keys: write the screen as PNG to PATH'
complete -c zorvantic -n $program -l size -x -a '4:3 640x200 1280x400' -d 'with --png: the chart picture scaled to WxH'
complete -c zorvantic -n $program -l graphics -x -a 'auto kitty sixel braille blocks' -d 'how the charts are shown'
complete -c zorvantic -n $program -l picture-limit -x -a '1000x1000 3000x3000 8192x8192' -d 'the largest sixel image of a terminal that does not tell it'
complete -c zorvantic -n $program -l name -x -d 'answer the start-up dialog: the name'
complete -c zorvantic -n $program -l version -d 'show the version and exit'

# The person, on the program and every command; compat has no start date.
complete -c zorvantic -n $outside_people -l birth -x -d 'the birth date'
complete -c zorvantic -n $outside_people -l person -x -a '(__zorvantic_people_names)' -d 'a person of the people book'
complete -c zorvantic -n '__fish_seen_subcommand_from compat chart' -l with-person -x -a '(__zorvantic_people_names)' -d 'the second person, of the people book'
complete -c zorvantic -n "not __fish_seen_subcommand_from compat people remind" -l start -x -d 'the day counting starts from'

complete -c zorvantic -n '__fish_seen_subcommand_from critical values' -l days -x -d 'how many days from the start date'
complete -c zorvantic -n '__fish_seen_subcommand_from critical' -l min -x -a '1 2 3' -d 'how many cycles must be critical'
complete -c zorvantic -n '__fish_seen_subcommand_from critical' -l name -x -d "the name the calendar's events carry"
complete -c zorvantic -n '__fish_seen_subcommand_from critical' -l format -x -a 'text csv json ics' -d 'the output'
complete -c zorvantic -n '__fish_seen_subcommand_from critical' -l alarm -x -a '08:00 -1d20:00 -7d09:00' -d 'with --format ics: an alarm on every event'
complete -c zorvantic -n '__fish_seen_subcommand_from values' -l format -x -a 'text csv json' -d 'the output'
complete -c zorvantic -n '__fish_seen_subcommand_from triple compat' -l format -x -a 'text json' -d 'the output'
complete -c zorvantic -n '__fish_seen_subcommand_from compat chart' -l with -x -d "the second person's birth date"
complete -c zorvantic -n '__fish_seen_subcommand_from chart' -l name -x -d "the first person's name on the compatibility chart"
complete -c zorvantic -n '__fish_seen_subcommand_from chart' -l with-name -x -d "the second person's name on the compatibility chart"
complete -c zorvantic -n '__fish_seen_subcommand_from chart' -l format -x -a 'text png' -d 'the output'
complete -c zorvantic -n '__fish_seen_subcommand_from chart' -l width -x -a '80 160 320' -d 'the columns of the text'
complete -c zorvantic -n '__fish_seen_subcommand_from chart' -l png -r -F -d 'write the picture to FILE'
complete -c zorvantic -n '__fish_seen_subcommand_from chart' -l size -x -a '4:3 640x200 1280x400' -d 'the picture scaled to WxH, or 4:3'

# zorvantic people add|list|remove|default.
set -l actions add list remove default
set -l people_only "__fish_seen_subcommand_from people; and not __fish_seen_subcommand_from $actions"
complete -c zorvantic -n $people_only -a add -d "keep a person's birth date under a name"
complete -c zorvantic -n $people_only -a list -d 'the people of the book, the default marked *'
complete -c zorvantic -n $people_only -a remove -d 'take a person out of the book'
complete -c zorvantic -n $people_only -a default -d 'the person the program starts with'
complete -c zorvantic -n '__fish_seen_subcommand_from people; and __fish_seen_subcommand_from add' -l birth -x -d 'the birth date'
complete -c zorvantic -n '__fish_seen_subcommand_from people; and __fish_seen_subcommand_from add' -l replace -d 'change the date of a name already there'
complete -c zorvantic -n '__fish_seen_subcommand_from people; and __fish_seen_subcommand_from list' -l format -x -a 'text csv json' -d 'the output'
complete -c zorvantic -n '__fish_seen_subcommand_from people; and __fish_seen_subcommand_from remove default' -a '(__zorvantic_people_names)'
complete -c zorvantic -n '__fish_seen_subcommand_from people; and __fish_seen_subcommand_from default' -l none -d 'no default person'

# zorvantic remind, and remind install|uninstall|list.
set -l remind_actions install uninstall list
set -l remind_only "__fish_seen_subcommand_from remind; and not __fish_seen_subcommand_from $remind_actions"
complete -c zorvantic -n $remind_only -a install -d 'a daily reminder at --at, from a systemd user timer'
complete -c zorvantic -n $remind_only -a uninstall -d 'take away what install wrote'
complete -c zorvantic -n $remind_only -a list -d 'the reminders installed'
complete -c zorvantic -n $remind_only -l birth -x -d 'the birth date'
complete -c zorvantic -n $remind_only -l name -x -d 'with --birth: the name the lines carry'
complete -c zorvantic -n $remind_only -l notify -d 'send the lines as a desktop notification too'
complete -c zorvantic -n "__fish_seen_subcommand_from remind; and not __fish_seen_subcommand_from list" -l person -x -a '(__zorvantic_people_names)' -d 'a person of the people book'
complete -c zorvantic -n "__fish_seen_subcommand_from remind; and not __fish_seen_subcommand_from uninstall list" -l days -x -d 'how many days after today to tell of as well'
complete -c zorvantic -n "__fish_seen_subcommand_from remind; and not __fish_seen_subcommand_from uninstall list" -l min -x -a '1 2 3' -d 'how many cycles must be critical'
complete -c zorvantic -n '__fish_seen_subcommand_from remind; and __fish_seen_subcommand_from install' -l at -x -a '07:00 08:00 20:00' -d 'the time of day to tell at'
