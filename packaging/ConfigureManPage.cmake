# Puts the OPTIONS section (made by salon_man_options) into the man page.
#   cmake -DPAGE=... -DOPTIONS=... -DOUT=... -P ConfigureManPage.cmake
file(READ ${PAGE} page)
file(READ ${OPTIONS} options)
string(REPLACE "@SALON_MAN_OPTIONS@\n" "${options}" page "${page}")
file(WRITE ${OUT} "${page}")
