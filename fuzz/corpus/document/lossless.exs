edit=topic
€  stray bytes ışÿ
í@ and ú\ are one character
lone
LF inside
  bad trail
textin={\fs22 ’ˆÓ}
ends with a lone lead byte ˆ