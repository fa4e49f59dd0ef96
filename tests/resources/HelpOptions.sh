# help_options CONVERTER: the options that "CONVERTER --help" names, one a
# line: those that head a line of its option table ("-h", "--links=") and
# those of its usage lines ("--stdin"). An option that takes a value keeps
# the "=" that the table shows after it.
help_options()
{
    "$1" --help \
        | grep -oE '^ +(-[a-z], +)?--[a-z-]+=?|^ *(Usage|or): .*' \
        | grep -oE -- '(^| )--?[a-z][a-z-]*=?' \
        | tr -d ' '
}
