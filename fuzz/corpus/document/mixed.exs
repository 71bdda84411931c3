edit=topic
textin={\fs22\cf4 ˆŸ‚ }
í@‡T
‚
 ab
c
