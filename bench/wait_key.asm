; The DOS peer of the CPU table: a .COM program that waits for a key and
; ends. Built by bench/cpu_table.sh with nasm when it runs.
        org 0x100
        mov ah, 0x00        ; BIOS: wait for a keystroke
        int 0x16
        mov ax, 0x4C00      ; DOS: end the program
        int 0x21
